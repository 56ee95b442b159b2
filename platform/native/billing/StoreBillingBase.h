#pragma once

#include <string>
#include <string_view>

#include "platform/native/billing/IStoreBilling.h"
#include "platform/native/common/NativeChannel.h"
#include "platform/native/common/NativeEvents.h"

namespace lumi {

// What every form of store billing shares: the ten events and their delivery on the pump.
class StoreBillingBase : public IStoreBilling {
public:
    Connection on(BillingEvent event, Handler handler) override;
    void dispose() override;

protected:
    explicit StoreBillingBase(NativeWiring wiring);

    // Raises the event with its text `frames` pumps from now.
    void answer(BillingEvent event, std::string text, int frames = 1);
    // Raises it now; for work that already runs on the pump.
    void raise(BillingEvent event, const std::string& text);

    NativeChannel channel_;
    NativeEvents events_;
};

}  // namespace lumi
