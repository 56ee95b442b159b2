/*
 * Describes a competition's payout as a PendingReward with five fields of its own, in a
 * description built once and shared by later calls.
 */
#include "server/dataModel/CompetitionPendingReward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& CompetitionPendingReward::classInfo() {
    // Unset values differ by field: payout, competitionId and gameId stay NaN, while place and
    // specId stay 0.
    static const ClassInfo info = RecordClass<CompetitionPendingReward>("dataModel.CompetitionPendingReward")
                                      .extends<PendingReward>()
                                      .field("place", &CompetitionPendingReward::place)
                                      .field("payout", &CompetitionPendingReward::payout)
                                      .field("competitionId", &CompetitionPendingReward::competitionId)
                                      .field("gameId", &CompetitionPendingReward::gameId)
                                      .field("specId", &CompetitionPendingReward::specId)
                                      .build();
    return info;
}

}  // namespace lumi
