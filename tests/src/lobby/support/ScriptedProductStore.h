/*
 * Plays both sides of a purchase for a test: offer() fills the table that product lookups read,
 * makePurchase() notes the request, and the test settles it with complete() or cancel(). The
 * answer is not tied to a request: either call dispatches its signal without an id, even when
 * nothing was asked for. The log is the caller's and has to outlive the store.
 */
#pragma once

// A product store whose products and answers the test writes: each purchase asked for is
// written to `log` ("makePurchase <id> x<quantity>") and answered when the test calls complete() or
// cancel(); "purchasing" holds from the request to its answer.

#include <memory>
#include <string>

#include "core/service/IProductStoreService.h"
#include "core/signals/BaseSignal.h"

namespace lumi::testing {

class ScriptedProductStore : public IProductStoreService {
public:
    explicit ScriptedProductStore(std::vector<std::string>& log) : log_(log) {}

    // The price text comes from std::to_string, which writes six decimals: 4.99 becomes
    // "$4.990000". Offering the same spec id again replaces the earlier product.
    void offer(const std::string& itemType, int32_t specId, double rawPrice) {
        ProductInfo product;
        product.initialize(itemType, "$" + std::to_string(rawPrice), rawPrice, rawPrice, std::nullopt, specId, true);
        products[specId] = product;
    }
    void complete() {
        // Cleared before the dispatch, so a listener that asks during the signal already finds no
        // purchase under way.
        purchasing = false;
        completed_->dispatch();
    }
    void cancel() {
        purchasing = false;
        canceled_->dispatch();
    }

    bool available() const override { return true; }
    bool playerIsCurrentlyPurchasing() const override { return purchasing; }
    void start(int) override {}
    void checkPendingPurchases() override {}
    Products getProductsList() const override { return products; }
    void redeemGiftCard() override {}
    std::optional<ProductInfo> getProduct(int32_t specId) const override {
        const auto found = products.find(specId);
        return found == products.end() ? std::nullopt : std::optional(found->second);
    }
    void makePurchase(int32_t specId, int32_t quantity) override {
        // An id that was never offered is accepted and logged like the others.
        purchasing = true;
        log_.push_back("makePurchase " + std::to_string(specId) + " x" + std::to_string(quantity));
    }
    bool productsReady() const override { return true; }
    const std::shared_ptr<BaseSignal>& productsReadySignal() const override { return ready_; }
    const std::shared_ptr<BaseSignal>& purchaseCompletedSignal() const override { return completed_; }
    const std::shared_ptr<BaseSignal>& purchaseCanceledSignal() const override { return canceled_; }

    Products products;
    bool purchasing = false;

private:
    std::vector<std::string>& log_;
    std::shared_ptr<BaseSignal> ready_ = std::make_shared<BaseSignal>("productsReady");
    std::shared_ptr<BaseSignal> completed_ = std::make_shared<BaseSignal>("purchaseCompleted");
    std::shared_ptr<BaseSignal> canceled_ = std::make_shared<BaseSignal>("purchaseCanceled");
};

}  // namespace lumi::testing
