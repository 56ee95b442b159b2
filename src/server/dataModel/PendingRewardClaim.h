#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "server/dataModel/PendingReward.h"

namespace lumi {

// One claim of a reward from the inbox: which kind of reward, which one (its creation time)
// and where the claim comes from.
class PendingRewardClaim : public Record {
    LUMI_RECORD(PendingRewardClaim)

    // The server's class of a claim on the wire; its sender sets "_type" to it.
    static constexpr std::string_view WIRE_TYPE = "com.vantrelgames.common.PendingRewardClaim";
    static constexpr std::string_view INBOX = "inbox";

    std::optional<std::string> rewardType;
    std::optional<Date> created;
    std::string source{INBOX};

    void setData(const PendingReward& reward) {
        rewardType = reward.rewardType();
        created = reward.created;
    }
};

}  // namespace lumi
