#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "server/dataModel/PendingReward.h"

namespace lumi {

// The result of a prize wheel's spin: the wedge it stopped on, the values of every wedge and
// the chips it pays. The daily and the super wheel are kinds of it; neither is the other.
class WheelPendingReward : public PendingReward {
    LUMI_RECORD(WheelPendingReward)

    int32_t wedgeIndex = 0;
    std::vector<double> wedgeValues;
    double payoutAmount = std::numeric_limits<double>::quiet_NaN();

    double rewardChips() const override { return finiteOrZero(payoutAmount); }
    using PendingReward::equals;
};

}  // namespace lumi
