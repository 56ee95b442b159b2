/*
 * Registers rewardType through a pointer to a virtual method, so reading it on a derived reward
 * gives that kind's own name without a second registration.
 */
#include "server/dataModel/PendingReward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PendingReward::classInfo() {
    static const ClassInfo info = RecordClass<PendingReward>("dataModel.PendingReward")
                                      .field("created", &PendingReward::created)
                                      .readOnly("rewardType", &PendingReward::rewardType)
                                      .build();
    return info;
}

}  // namespace lumi
