/*
 * Totals the chips of a promotion's gift and decides when two pending rewards are the same gift.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/dataModel/GrantableGeneric.h"
#include "server/dataModel/PendingReward.h"

namespace lumi {

// A promotion's gift.
class PromotionPendingReward : public PendingReward {
    LUMI_RECORD(PromotionPendingReward)

    std::vector<std::shared_ptr<GrantableGeneric>> rewards;
    int32_t promotionID = 0;

    double chips() const { return GrantableGeneric::chipsOf(rewards); }
    double rewardChips() const override { return chips(); }

    std::string rewardType() const override { return "com.vantrelgames.common.PromotionPendingReward"; }
    // The same creation time, and a gift of the same promotion.
    bool equals(const PendingReward& other) const override {
        // The pointer form of dynamic_cast yields null for another kind of reward, so a mismatch
        // ends in false before promotionID is read. Two gifts created together under promotions 4
        // and 5 stay distinct.
        const auto* gift = dynamic_cast<const PromotionPendingReward*>(&other);
        return gift && gift->promotionID == promotionID && sameTime(other);
    }
    using PendingReward::equals;
};

}  // namespace lumi
