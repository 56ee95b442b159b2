#pragma once

#include <limits>
#include <optional>
#include <string>

#include "server/dataModel/Response.h"

namespace lumi {

// The answer to a reward-ticket claim: the envelope, whether the ticket was spent already or
// ran out of claims, the ticket and the chips it gave.
class RewardTicketResponse : public Response {
    LUMI_RECORD(RewardTicketResponse)

    bool alreadyClaimed = false;
    bool maxUsersClaimed = false;
    std::optional<std::string> ticketId;
    double rewardAmount = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace lumi
