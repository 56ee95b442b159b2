#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "server/dataModel/PendingReward.h"

namespace lumi {

// A slot tournament's payout or refund for the player.
class TournamentPendingReward : public PendingReward {
    LUMI_RECORD(TournamentPendingReward)

    int32_t place = 0;
    double chips = std::numeric_limits<double>::quiet_NaN();
    uint32_t feedId = 0;
    std::optional<std::string> gameType;
    // The tournament game.
    double gameId = std::numeric_limits<double>::quiet_NaN();
    int32_t specId = 0;
    // The tournament was refunded rather than played out.
    bool refund = false;

    std::string rewardType() const override { return "com.vantrelgames.tzc.TournamentPendingReward"; }
    double rewardChips() const override { return finiteOrZero(chips); }
    // A tournament result is known by its feed id alone: both set and equal. Results without
    // one are never the same result, whatever their times.
    bool equals(const PendingReward& other) const override {
        const auto* t = dynamic_cast<const TournamentPendingReward*>(&other);
        return t && feedId != 0 && t->feedId != 0 && t->feedId == feedId;
    }
    using PendingReward::equals;
};

}  // namespace lumi
