/*
 * Holds a competition's payout with the place and ids it belongs to; payout alone feeds the chip
 * count.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "server/dataModel/PendingReward.h"

namespace lumi {

// A competition's payout for the player's place.
class CompetitionPendingReward : public PendingReward {
    LUMI_RECORD(CompetitionPendingReward)

    int32_t place = 0;
    double payout = std::numeric_limits<double>::quiet_NaN();
    // A double holds whole ids exactly up to 2^53, well past the 32-bit range.
    double competitionId = std::numeric_limits<double>::quiet_NaN();
    double gameId = std::numeric_limits<double>::quiet_NaN();
    int32_t specId = 0;

    std::string rewardType() const override { return "com.vantrelgames.tzc.CompetitionPendingReward"; }
    // An unfilled payout is NaN, which would spoil any sum it entered, hence finiteOrZero.
    double rewardChips() const override { return finiteOrZero(payout); }
    using PendingReward::equals;
};

}  // namespace lumi
