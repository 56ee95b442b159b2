#pragma once

#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

// One purchase as store billing reports it: the store product id and the receipt, whose
// "signedData" is the purchase data signed by the store and "signature" that signature.
struct BillingPurchase {
    std::string productId;
    std::string signedData;
    std::string signature;

    // {"productId": ..., "receipt": {"signedData": ..., "signature": ...}}
    Value toValue() const;
    // The receipt object alone, as the store service keeps it and hands it back to consume.
    Value receiptValue() const;
    // A purchase from that form; none when a member is missing or not text.
    static std::optional<BillingPurchase> fromValue(const Value& value);
    bool operator==(const BillingPurchase&) const = default;
};

}  // namespace lumi
