#include "server/dataModel/PrizeWheelPendingReward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PrizeWheelPendingReward::classInfo() {
    static const ClassInfo info = RecordClass<PrizeWheelPendingReward>("dataModel.PrizeWheelPendingReward")
                                      .extends<PendingReward>()
                                      .field("levelUp", &PrizeWheelPendingReward::levelUp)
                                      .build();
    return info;
}

}  // namespace lumi
