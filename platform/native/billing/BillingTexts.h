#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/native/billing/BillingPurchase.h"

namespace lumi {

// The texts of store billing's events, built the way the store service reads them.
struct BillingTexts {
    // The two failure texts of a purchase that the store service tells apart.
    static constexpr std::string_view USER_CANCELED = "RESULT_USER_CANCELED";
    static constexpr std::string_view ITEM_ALREADY_OWNED = "Unable to buy item (response: 7:Item Already Owned)";
    // Other failures the desktop forms give.
    static constexpr std::string_view ITEM_UNAVAILABLE = "Unable to buy item (response: 4:Item Unavailable)";
    static constexpr std::string_view BILLING_UNAVAILABLE = "Billing is not available on this device";
    static constexpr std::string_view NOT_INITIALISED = "Billing is not initialised";
    static constexpr std::string_view PURCHASE_UNDER_WAY = "Unable to buy item (response: 5:A purchase is under way)";
    static constexpr std::string_view STORE_ERROR = "Unable to buy item (response: 6:Error)";
    static constexpr std::string_view ITEM_NOT_OWNED = "Unable to consume item (response: 8:Item Not Owned)";

    // {"details": [{"productId": id}, ...]}
    static std::string details(const std::vector<std::string>& productIds);
    // {"productId": ..., "receipt": {"signedData": ..., "signature": ...}}
    static std::string purchase(const BillingPurchase& purchase);
    // {"purchases": [purchase, ...]}
    static std::string restore(const std::vector<BillingPurchase>& purchases);
    // {"productId": id}
    static std::string consumption(std::string_view productId);
    // The receipt object's text, as consume takes it.
    static std::string receipt(const BillingPurchase& purchase);
};

}  // namespace lumi
