#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "server/dataModel/PlayerIdentity.h"
#include "server/dataModel/SlotsPlayer.h"

namespace lumi {

// One player at a slot game: chips at the game (tournament chips in a tournament), experience
// and level, seat, tournament winnings and place, and, for the signed-in player in a sit
// answer, the player's slot data.
class SlotMachinePlayer : public PlayerIdentity {
    LUMI_RECORD(SlotMachinePlayer)

    double chips = std::numeric_limits<double>::quiet_NaN();
    double xp = std::numeric_limits<double>::quiet_NaN();
    uint32_t level = 0;
    int32_t seatNumber = 0;
    // The player's id as decimal digits; orders players of equal place.
    std::string playerId;
    double payout = 0;
    int32_t place = 0;
    std::shared_ptr<SlotsPlayer> slotsState;
};

}  // namespace lumi
