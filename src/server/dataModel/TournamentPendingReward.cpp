/*
 * Registers a tournament result's fields on top of those of PendingReward. feedId carries the
 * identity: two results with 7 are equal, two with 0 are not, so without that field no two results
 * would match. chips starts as NaN, which is why rewardChips() passes it through finiteOrZero()
 * instead of returning it as it stands.
 */
#include "server/dataModel/TournamentPendingReward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& TournamentPendingReward::classInfo() {
    static const ClassInfo info = RecordClass<TournamentPendingReward>("dataModel.TournamentPendingReward")
                                      .extends<PendingReward>()
                                      .field("place", &TournamentPendingReward::place)
                                      .field("chips", &TournamentPendingReward::chips)
                                      .field("feedId", &TournamentPendingReward::feedId)
                                      .field("gameType", &TournamentPendingReward::gameType)
                                      .field("gameId", &TournamentPendingReward::gameId)
                                      .field("specId", &TournamentPendingReward::specId)
                                      .field("refund", &TournamentPendingReward::refund)
                                      .build();
    return info;
}

}  // namespace lumi
