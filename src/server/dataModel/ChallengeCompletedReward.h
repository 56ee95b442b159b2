#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/dataModel/GrantableGeneric.h"
#include "server/dataModel/PendingReward.h"

namespace lumi {

// The reward of a completed daily challenge.
class ChallengeCompletedReward : public PendingReward {
    LUMI_RECORD(ChallengeCompletedReward)

    std::vector<std::shared_ptr<GrantableGeneric>> rewards;

    double chips() const { return GrantableGeneric::chipsOf(rewards); }
    double rewardChips() const override { return chips(); }

    std::string rewardType() const override { return "com.vantrelgames.common.ChallengeCompletedReward"; }
    // The same creation time, and a reward of this kind.
    bool equals(const PendingReward& other) const override { return sameKindAndTime<ChallengeCompletedReward>(other); }
    using PendingReward::equals;
};

}  // namespace lumi
