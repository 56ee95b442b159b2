#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "server/dataModel/PendingReward.h"
#include "server/dataModel/PlayerIdentity.h"

namespace lumi {

// A friend's gift, with the request that sent it and the friend who sent it.
class ViralRequestPendingReward : public PendingReward {
    LUMI_RECORD(ViralRequestPendingReward)

    // The social request that carried the gift, kept as received: its record type belongs to
    // the social library, which reads it.
    Value viralRecord;
    std::shared_ptr<PlayerIdentity> sender;
    bool giftBack = false;

    std::string rewardType() const override { return "com.vantrelgames.social.ViralRequestPendingReward"; }

    using PendingReward::equals;
};

}  // namespace lumi
