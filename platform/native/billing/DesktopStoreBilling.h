#pragma once

#include "platform/native/billing/StoreBillingBase.h"

namespace lumi {

// Store billing where the device has no store (the desktop's default, "none"): not
// supported, so the store service never offers a product. A call made all the same answers
// its failure event on the next frame, so no flow waits for an answer that cannot come.
class DesktopStoreBilling : public StoreBillingBase {
public:
    explicit DesktopStoreBilling(NativeWiring wiring) : StoreBillingBase(std::move(wiring)) {}

    bool isSupported() const override { return false; }
    void init(const std::string& licenseKey, bool debugLogging) override;
    void requestProductDetails(const std::vector<std::string>& productIds,
                               const std::vector<std::string>& subscriptionIds) override;
    void buy(const std::string& productId) override;
    void restore() override;
    void consume(const std::string& productId, const std::string& receiptJson) override;
};

}  // namespace lumi
