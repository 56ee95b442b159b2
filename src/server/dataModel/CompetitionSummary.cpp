/*
 * Describes the current game of a competition, from its times and phase to its board and prize
 * pool, in a description built once, on the first call. The players on the board are records of
 * their own, held by shared pointer.
 */
#include "server/dataModel/CompetitionSummary.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& CompetitionSummary::classInfo() {
    // players is a slice, so take the board's size from numberOfPlayers, not from the list's
    // length. age is mapped like the rest, but the receiver's stamp replaces the mapped value.
    static const ClassInfo info = RecordClass<CompetitionSummary>("dataModel.CompetitionSummary")
                                      .field("id", &CompetitionSummary::id)
                                      .field("gameId", &CompetitionSummary::gameId)
                                      .field("start", &CompetitionSummary::start)
                                      .field("closed", &CompetitionSummary::closed)
                                      .field("end", &CompetitionSummary::end)
                                      .field("state", &CompetitionSummary::state)
                                      .field("place", &CompetitionSummary::place)
                                      .field("players", &CompetitionSummary::players)
                                      .field("numberOfPlayers", &CompetitionSummary::numberOfPlayers)
                                      .field("numberOfSittingPlayers", &CompetitionSummary::numberOfSittingPlayers)
                                      .field("prizePool", &CompetitionSummary::prizePool)
                                      .field("age", &CompetitionSummary::age)
                                      .build();
    return info;
}

}  // namespace lumi
