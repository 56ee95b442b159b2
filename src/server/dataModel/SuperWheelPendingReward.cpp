/*
 * Gives the super-wheel result a record type of its own that adds no fields to those of
 * WheelPendingReward.
 */
#include "server/dataModel/SuperWheelPendingReward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SuperWheelPendingReward::classInfo() {
    static const ClassInfo info = RecordClass<SuperWheelPendingReward>("dataModel.SuperWheelPendingReward")
                                      .extends<WheelPendingReward>()
                                      .build();
    return info;
}

}  // namespace lumi
