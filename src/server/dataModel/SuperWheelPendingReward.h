#pragma once

#include <string>

#include "server/dataModel/WheelPendingReward.h"

namespace lumi {

// The result of a bought super-wheel spin.
class SuperWheelPendingReward : public WheelPendingReward {
    LUMI_RECORD(SuperWheelPendingReward)

    std::string rewardType() const override { return "com.vantrelgames.common.data.SuperWheelPendingReward"; }
    // The same creation time, and a super-wheel result too: a daily-wheel result never is.
    bool equals(const PendingReward& other) const override { return sameKindAndTime<SuperWheelPendingReward>(other); }
    using PendingReward::equals;
};

}  // namespace lumi
