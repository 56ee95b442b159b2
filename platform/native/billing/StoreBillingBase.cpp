#include "platform/native/billing/StoreBillingBase.h"

#include <vector>

namespace lumi {
namespace {

std::vector<std::string_view> eventNames() {
    std::vector<std::string_view> names;
    for (BillingEvent e : ALL_BILLING_EVENTS) names.push_back(billingEventName(e));
    return names;
}

}  // namespace

StoreBillingBase::StoreBillingBase(NativeWiring wiring)
    : channel_("billing", std::move(wiring)), events_(channel_, eventNames()) {}

Connection StoreBillingBase::on(BillingEvent event, Handler handler) {
    if (!channel_.live("on")) return {};
    return events_.on(billingEventName(event), std::move(handler));
}

void StoreBillingBase::dispose() {
    channel_.dispose();
    events_.clear();
}

void StoreBillingBase::answer(BillingEvent event, std::string text, int frames) {
    // The queued work is dropped once the channel is disposed, so `this` is alive when it runs.
    channel_.post(frames, [this, event, text = std::move(text)] { raise(event, text); });
}

void StoreBillingBase::raise(BillingEvent event, const std::string& text) { events_.emit(billingEventName(event), text); }

}  // namespace lumi
