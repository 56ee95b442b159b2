#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "server/dataModel/PlayerSummary.h"

namespace lumi {

// One player's result at the end of a tournament, as the server ranks it; the client keeps
// the list and reads none of it.
class TournamentResult : public PlayerSummary {
    LUMI_RECORD(TournamentResult)

    int32_t place = 0;
    double balance = std::numeric_limits<double>::quiet_NaN();
    int32_t xpWon = 0;
    double chipsWon = std::numeric_limits<double>::quiet_NaN();
    // Opaque text the server signed.
    std::optional<std::string> signedData;
};

}  // namespace lumi
