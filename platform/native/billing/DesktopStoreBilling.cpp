/*
 * Answers each operation that passes the channel's live check with that operation's own failure
 * event and one shared text. The parameters are unnamed and unused, so the licence key, the ids
 * and the receipt go no further.
 */
#include "platform/native/billing/DesktopStoreBilling.h"

#include "platform/native/billing/BillingTexts.h"

namespace lumi {

void DesktopStoreBilling::init(const std::string&, bool) {
    if (channel_.live("init")) answer(BillingEvent::InitFailed, std::string(BillingTexts::BILLING_UNAVAILABLE));
}

// One failure answers the whole request, products and subscriptions together, even when both lists
// are empty.
void DesktopStoreBilling::requestProductDetails(const std::vector<std::string>&, const std::vector<std::string>&) {
    if (channel_.live("requestProductDetails")) {
        answer(BillingEvent::ProductDetailsFailed, std::string(BillingTexts::BILLING_UNAVAILABLE));
    }
}

void DesktopStoreBilling::buy(const std::string&) {
    if (channel_.live("buy")) answer(BillingEvent::PurchaseFailed, std::string(BillingTexts::BILLING_UNAVAILABLE));
}

void DesktopStoreBilling::restore() {
    if (channel_.live("restore")) answer(BillingEvent::RestoreFailed, std::string(BillingTexts::BILLING_UNAVAILABLE));
}

void DesktopStoreBilling::consume(const std::string&, const std::string&) {
    if (channel_.live("consume")) answer(BillingEvent::ConsumeFailed, std::string(BillingTexts::BILLING_UNAVAILABLE));
}

}  // namespace lumi
