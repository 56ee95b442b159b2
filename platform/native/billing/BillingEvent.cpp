/*
 * Maps billing events to their labels and tells which carry JSON. Both functions must be kept in
 * step with the enum.
 */
#include "platform/native/billing/BillingEvent.h"

namespace lumi {

std::string_view billingEventName(BillingEvent event) {
    switch (event) {
        case BillingEvent::InitSucceeded: return "init:succeeded";
        case BillingEvent::InitFailed: return "init:failed";
        case BillingEvent::ProductDetailsReceived: return "productDetails:received";
        case BillingEvent::ProductDetailsFailed: return "productDetails:failed";
        case BillingEvent::PurchaseSucceeded: return "purchase:succeeded";
        case BillingEvent::PurchaseFailed: return "purchase:failed";
        case BillingEvent::ConsumeSucceeded: return "consume:succeeded";
        case BillingEvent::ConsumeFailed: return "consume:failed";
        case BillingEvent::RestoreReceived: return "restore:received";
        case BillingEvent::RestoreFailed: return "restore:failed";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

// An event left out here counts as plain text, and FakeStoreBilling then delivers its text without
// the JSON check.
bool billingEventCarriesJson(BillingEvent event) {
    return event == BillingEvent::ProductDetailsReceived || event == BillingEvent::PurchaseSucceeded ||
           event == BillingEvent::ConsumeSucceeded || event == BillingEvent::RestoreReceived;
}

}  // namespace lumi
