#pragma once

#include <limits>
#include <optional>
#include <string>

#include "core/record/Record.h"

namespace lumi {

// One player on a competition's board.
class CompetitionPlayer : public Record {
    LUMI_RECORD(CompetitionPlayer)

    std::optional<std::string> playerId;
    // The player's social network; "FACEBOOK" means a profile picture can be loaded.
    std::optional<std::string> network;
    std::optional<std::string> networkUserId;
    std::optional<std::string> imageUrl;
    double score = std::numeric_limits<double>::quiet_NaN();
    static constexpr double NO_LAST_SCORE = -1;

    // The score shown before the latest one; the board counts up from it.
    double lastScore = NO_LAST_SCORE;
    // Seconds a changed score takes to count up on the board.
    double bangUpDuration = 0.5;
};

}  // namespace lumi
