/*
 * Pairs seven text keys with one board player's members: who the player is, where the picture
 * comes from, and the scores and duration the board's count-up uses.
 */
#include "server/dataModel/CompetitionPlayer.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& CompetitionPlayer::classInfo() {
    // An unfilled player has score NaN, lastScore -1 and bangUpDuration 0.5. NaN is not equal even
    // to itself, so test score with std::isnan.
    static const ClassInfo info = RecordClass<CompetitionPlayer>("dataModel.CompetitionPlayer")
                                      .field("playerId", &CompetitionPlayer::playerId)
                                      .field("network", &CompetitionPlayer::network)
                                      .field("networkUserId", &CompetitionPlayer::networkUserId)
                                      .field("imageUrl", &CompetitionPlayer::imageUrl)
                                      .field("score", &CompetitionPlayer::score)
                                      .field("lastScore", &CompetitionPlayer::lastScore)
                                      .field("bangUpDuration", &CompetitionPlayer::bangUpDuration)
                                      .build();
    return info;
}

}  // namespace lumi
