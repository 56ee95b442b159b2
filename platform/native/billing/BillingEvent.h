#pragma once

#include <array>
#include <string_view>

namespace lumi {

// The ten events of store billing. Each carries a text: JSON for the four that report data
// (product details received, purchase succeeded, consumption succeeded, restore information
// received), a plain text for the rest.
enum class BillingEvent {
    InitSucceeded,
    InitFailed,
    ProductDetailsReceived,
    ProductDetailsFailed,
    PurchaseSucceeded,
    PurchaseFailed,
    ConsumeSucceeded,
    ConsumeFailed,
    RestoreReceived,
    RestoreFailed,
};

inline constexpr std::array<BillingEvent, 10> ALL_BILLING_EVENTS = {
    BillingEvent::InitSucceeded,      BillingEvent::InitFailed,      BillingEvent::ProductDetailsReceived,
    BillingEvent::ProductDetailsFailed, BillingEvent::PurchaseSucceeded, BillingEvent::PurchaseFailed,
    BillingEvent::ConsumeSucceeded,   BillingEvent::ConsumeFailed,   BillingEvent::RestoreReceived,
    BillingEvent::RestoreFailed,
};

// "purchase:succeeded" and the like: the event's label in reports and in a fake's record.
std::string_view billingEventName(BillingEvent event);
// Whether the event's text is JSON.
bool billingEventCarriesJson(BillingEvent event);

}  // namespace lumi
