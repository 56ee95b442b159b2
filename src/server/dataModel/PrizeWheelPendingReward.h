#pragma once

#include "server/dataModel/PendingReward.h"

namespace lumi {

// A reward of the daily prize wheel. Only a level-up wheel counts in the inbox; the daily
// one is offered by the lobby's own timer.
class PrizeWheelPendingReward : public PendingReward {
    LUMI_RECORD(PrizeWheelPendingReward)

    bool levelUp = false;

    std::string rewardType() const override { return "com.vantrelgames.common.data.PrizeWheelPendingReward"; }

    // The same creation time, and a daily-wheel reward too.
    bool equals(const PendingReward& other) const override { return sameKindAndTime<PrizeWheelPendingReward>(other); }
    using PendingReward::equals;
};

}  // namespace lumi
