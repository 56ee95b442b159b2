/*
 * Converts a purchase to and from its nested object form; toValue builds the receipt through
 * receiptValue, so both give the same receipt.
 */
#include "platform/native/billing/BillingPurchase.h"

#include "platform/value/Object.h"

namespace lumi {

Value BillingPurchase::receiptValue() const {
    auto receipt = Object::make();
    receipt->set("signedData", signedData);
    receipt->set("signature", signature);
    return receipt;
}

Value BillingPurchase::toValue() const {
    auto purchase = Object::make();
    purchase->set("productId", productId);
    purchase->set("receipt", receiptValue());
    return purchase;
}

std::optional<BillingPurchase> BillingPurchase::fromValue(const Value& value) {
    const auto productId = value["productId"].asString();
    const auto signedData = value["receipt"]["signedData"].asString();
    const auto signature = value["receipt"]["signature"].asString();
    // Tests presence, not content. A missing receipt needs no check of its own, as the two lookups
    // inside it then yield no text.
    if (!productId || !signedData || !signature) return std::nullopt;
    return BillingPurchase{std::string(*productId), std::string(*signedData), std::string(*signature)};
}

}  // namespace lumi
