#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/GrantableGeneric.h"
#include "server/dataModel/PendingReward.h"

namespace lumi {

// The reward of a watched rewarded video.
class AdViewPendingReward : public PendingReward {
    LUMI_RECORD(AdViewPendingReward)

    std::vector<std::shared_ptr<GrantableGeneric>> rewards;
    // The ad placement whose watched video earned the reward.
    std::optional<std::string> placement;

    double chips() const { return GrantableGeneric::chipsOf(rewards); }
    double rewardChips() const override { return chips(); }

    std::string rewardType() const override { return "com.vantrelgames.common.AdViewPendingReward"; }
    // The same creation time, and a reward of the same ad placement.
    bool equals(const PendingReward& other) const override {
        const auto* ad = dynamic_cast<const AdViewPendingReward*>(&other);
        return ad && ad->placement == placement && sameTime(other);
    }
    using PendingReward::equals;
};

}  // namespace lumi
