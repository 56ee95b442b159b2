/*
 * Describes the level-up award as an extension of PendingReward, pairing its own members with
 * their text names. The chip total is computed from rewards on demand and is not registered here.
 */
#include "server/dataModel/LevelUpPendingAward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& LevelUpPendingAward::classInfo() {
    static const ClassInfo info = RecordClass<LevelUpPendingAward>("dataModel.LevelUpPendingAward")
                                      .extends<PendingReward>()
                                      .field("rewards", &LevelUpPendingAward::rewards)
                                      .field("level", &LevelUpPendingAward::level)
                                      .field("rewardTicketId", &LevelUpPendingAward::rewardTicketId)
                                      .build();
    return info;
}

}  // namespace lumi
