#pragma once

#include <limits>
#include <optional>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

// The player's standing in one currency: the amount held and the day's purchases and free
// claims.
class PlayerCurrency : public Record {
    LUMI_RECORD(PlayerCurrency)

    double amount = std::numeric_limits<double>::quiet_NaN();
    double totalPurchasedToday = std::numeric_limits<double>::quiet_NaN();
    double freeClaimedToday = std::numeric_limits<double>::quiet_NaN();
    double largestPurchasePrice = std::numeric_limits<double>::quiet_NaN();
    double lastFreeClaimAmount = std::numeric_limits<double>::quiet_NaN();
    std::optional<Date> lastFreeClaim;
};

}  // namespace lumi
