#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/GrantableGeneric.h"
#include "server/dataModel/PendingReward.h"

namespace lumi {

// The thanks for rating the app in its store.
class RateAppPendingAward : public PendingReward {
    LUMI_RECORD(RateAppPendingAward)

    std::vector<std::shared_ptr<GrantableGeneric>> rewards;

    double chips() const { return GrantableGeneric::chipsOf(rewards); }
    double rewardChips() const override { return chips(); }

    std::string rewardType() const override { return "com.vantrelgames.common.RateAppPendingAward"; }
    // The same creation time, and a reward of this kind.
    bool equals(const PendingReward& other) const override { return sameKindAndTime<RateAppPendingAward>(other); }
    using PendingReward::equals;
};

}  // namespace lumi
