/*
 * Adds the wheel's wedge and payout fields to the description inherited from PendingReward. The
 * chain runs once, when classInfo is first called, and each later call returns the same
 * description.
 */
#include "server/dataModel/WheelPendingReward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& WheelPendingReward::classInfo() {
    static const ClassInfo info = RecordClass<WheelPendingReward>("dataModel.WheelPendingReward")
                                      .extends<PendingReward>()
                                      .field("wedgeIndex", &WheelPendingReward::wedgeIndex)
                                      .field("wedgeValues", &WheelPendingReward::wedgeValues)
                                      .field("payoutAmount", &WheelPendingReward::payoutAmount)
                                      .build();
    return info;
}

}  // namespace lumi
