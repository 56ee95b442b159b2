/*
 * Builds each event text as a value tree and lets NativeJson write it, so quotes inside ids or
 * signed data are escaped there. Purchases and receipts take their shape from BillingPurchase,
 * which can also read the purchase form back.
 */
#include "platform/native/billing/BillingTexts.h"

#include "platform/native/common/NativeJson.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi {

// The ids "a" and "b" give {"details": [{"productId": "a"}, {"productId": "b"}]}; no ids give an
// empty list, not a missing member.
std::string BillingTexts::details(const std::vector<std::string>& productIds) {
    auto list = Array::make();
    for (const std::string& id : productIds) {
        auto entry = Object::make();
        entry->set("productId", id);
        list->push(entry);
    }
    auto body = Object::make();
    body->set("details", list);
    return NativeJson::text(body);
}

std::string BillingTexts::purchase(const BillingPurchase& purchase) { return NativeJson::text(purchase.toValue()); }

// Each entry has the same form as the text of a single purchase.
std::string BillingTexts::restore(const std::vector<BillingPurchase>& purchases) {
    auto list = Array::make();
    for (const BillingPurchase& p : purchases) list->push(p.toValue());
    auto body = Object::make();
    body->set("purchases", list);
    return NativeJson::text(body);
}

std::string BillingTexts::consumption(std::string_view productId) {
    auto body = Object::make();
    body->set("productId", productId);
    return NativeJson::text(body);
}

std::string BillingTexts::receipt(const BillingPurchase& purchase) { return NativeJson::text(purchase.receiptValue()); }

}  // namespace lumi
