#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/GrantableGeneric.h"
#include "server/dataModel/PendingReward.h"

namespace lumi {

// The award of reaching a level: its grants and, where the level gives one, a reward ticket.
class LevelUpPendingAward : public PendingReward {
    LUMI_RECORD(LevelUpPendingAward)

    std::vector<std::shared_ptr<GrantableGeneric>> rewards;
    int32_t level = 0;
    std::optional<std::string> rewardTicketId;

    double chips() const { return GrantableGeneric::chipsOf(rewards); }
    double rewardChips() const override { return chips(); }

    std::string rewardType() const override { return "com.vantrelgames.common.LevelUpPendingAward"; }
    // The same creation time, and a reward of this kind.
    bool equals(const PendingReward& other) const override { return sameKindAndTime<LevelUpPendingAward>(other); }
    using PendingReward::equals;
};

}  // namespace lumi
