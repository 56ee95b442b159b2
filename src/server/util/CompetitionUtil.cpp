/*
 * Finds a player on a competition's board and orders two players for sorting.
 */
#include "server/util/CompetitionUtil.h"

#include "platform/locale/ILocaleFormatter.h"

namespace lumi {

int CompetitionUtil::findPlayerIndex(const std::vector<std::shared_ptr<CompetitionPlayer>>& players,
                                     std::string_view playerId) {
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Null entries and players without an id are skipped, but still count towards the index.
        if (players[i] && players[i]->playerId && *players[i]->playerId == playerId) return static_cast<int>(i);
    }
    return -1;
}

int CompetitionUtil::comparePlayer(const CompetitionPlayer& a, const CompetitionPlayer& b,
                                   const ILocaleFormatter* collation) {
    // A missing id compares as empty text, so two players without one are equal whatever their
    // scores.
    const std::string idA = a.playerId.value_or("");
    const std::string idB = b.playerId.value_or("");
    if (idA == idB) return 0;
    // Scores 50 and 30 give -1, placing a first.
    if (a.score > b.score) return -1;
    if (a.score < b.score) return 1;
    const int order = collation ? collation->compare(idA, idB) : 0;
    if (order != 0) return order < 0 ? -1 : 1;
    // Ids the collation counts as equal still need one fixed order.
    return idA < idB ? -1 : 1;
}

}  // namespace lumi
