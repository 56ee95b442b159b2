#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "server/dataModel/CompetitionPlayer.h"

namespace lumi {

class ILocaleFormatter;

// Lookups and the order of a competition's board.
struct CompetitionUtil {
    // The index of the first player with that id; -1 when none has it.
    static int findPlayerIndex(const std::vector<std::shared_ptr<CompetitionPlayer>>& players, std::string_view playerId);
    // 0 for the same player id; otherwise the higher score first, equal scores by player id in
    // the locale's collation (byte order without a formatter). Negative: a goes first.
    static int comparePlayer(const CompetitionPlayer& a, const CompetitionPlayer& b,
                             const ILocaleFormatter* collation = nullptr);
};

}  // namespace lumi
