#pragma once

#include <optional>
#include <string>

#include "core/service/IAdjustService.h"

namespace lumi {

// Install attribution where the game has none: starting it and every tracking call do nothing.
class NullAdjustService : public IAdjustService {
public:
    void init() override {}
    std::optional<std::string> campaignName() const { return std::nullopt; }
    void trackBet() {}
    void trackSocialInteraction() {}
    void trackPurchase(int /*amountInCents*/, const std::string& /*currencyCode*/) {}
};

}  // namespace lumi
