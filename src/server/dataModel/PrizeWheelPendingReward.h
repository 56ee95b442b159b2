#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/value/Value.h"
#include "server/dataModel/WheelPendingReward.h"

namespace lumi {

// A reward of the daily prize wheel, with the parts its payout is made of. Only a level-up
// wheel counts in the inbox; the daily one is offered by the lobby's own timer.
class PrizeWheelPendingReward : public WheelPendingReward {
    LUMI_RECORD(PrizeWheelPendingReward)

    int32_t activeDays = 0;
    bool levelUp = false;
    int32_t activeFriends = 0;
    double activeFriendsAmount = std::numeric_limits<double>::quiet_NaN();
    double levelAmount = std::numeric_limits<double>::quiet_NaN();
    double dayAmount = std::numeric_limits<double>::quiet_NaN();
    double vipAmount = std::numeric_limits<double>::quiet_NaN();
    int32_t vipPoints = 0;
    int32_t level = 0;
    std::optional<std::string> signedData;
    // Kept as the server sends it.
    Value dayValues;

    std::string rewardType() const override { return "com.vantrelgames.common.data.PrizeWheelPendingReward"; }

    // The same creation time, and a daily-wheel reward too.
    bool equals(const PendingReward& other) const override { return sameKindAndTime<PrizeWheelPendingReward>(other); }
    using PendingReward::equals;
};

}  // namespace lumi
