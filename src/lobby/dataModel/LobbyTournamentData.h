#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "core/record/Record.h"

namespace lumi {

// What a tournament machine's card shows of its tournament, copied from the machine's spec.
class LobbyTournamentData : public Record {
    LUMI_RECORD(LobbyTournamentData)

    double buyIn = std::numeric_limits<double>::quiet_NaN();
    double startingCredits = std::numeric_limits<double>::quiet_NaN();
    // Seconds.
    int32_t duration = 0;
    // Seconds before the start after which no one can join.
    int32_t close = 0;
    // Prizes by place, first place first.
    std::vector<double> prizePool;
    int32_t maxPlayers = 0;
    int32_t minPlayers = 1;
    int32_t numberOfSpins = 0;
};

}  // namespace lumi
