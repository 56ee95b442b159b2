#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "core/record/Record.h"
#include "server/dataModel/PlayerIdentity.h"

namespace lumi {

// The standing of one seat after a spin or a card round: who sits there (matched by user id),
// the seat's chips as the server reports them, the player's experience and tournament place.
class SeatSummary : public Record {
    LUMI_RECORD(SeatSummary)

    int32_t seatNumber = 0;
    double earnedXp = std::numeric_limits<double>::quiet_NaN();
    double xp = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<PlayerIdentity> player;
    double chips = std::numeric_limits<double>::quiet_NaN();
    int32_t place = 0;
    double l50Amount = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace lumi
