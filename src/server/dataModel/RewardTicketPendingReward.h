#pragma once

#include <optional>
#include <string>

#include "server/dataModel/PendingReward.h"

namespace lumi {

// A reward ticket waiting in the inbox; tickets are claimed by their id, not from here.
class RewardTicketPendingReward : public PendingReward {
    LUMI_RECORD(RewardTicketPendingReward)

    std::optional<std::string> ticketId;

    std::string rewardType() const override { return "com.kelvaro.Entities.Rewards.RewardTicketPendingReward"; }
    using PendingReward::equals;
};

}  // namespace lumi
