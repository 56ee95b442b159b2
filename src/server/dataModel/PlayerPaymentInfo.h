#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

// The player's subscriptions and buy-N-get-M-free counters (by currency, then by price tier).
class PlayerPaymentInfo : public Record {
    LUMI_RECORD(PlayerPaymentInfo)

    Value activeSubscriptions;
    int32_t numberOfActiveSubscriptions = 0;
    // Kept as the data gives it: an object (or dictionary) of currencies, each one of tiers.
    Value buyNGetMFreeCounterData;

    // The counter of that currency and tier: 0 without data for the currency, NaN when the
    // currency has no counter for the tier.
    double buyCount(std::string_view currency, std::string_view priceTier) const;
    // The counter has run below 0: the next purchase is free.
    bool isFreeBuy(std::string_view currency, std::string_view priceTier) const {
        return buyCount(currency, priceTier) < 0;
    }
    bool hasActiveSubscription() const { return numberOfActiveSubscriptions > 0; }
};

}  // namespace lumi
