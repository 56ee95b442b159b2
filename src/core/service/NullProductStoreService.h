#pragma once

#include <memory>

#include "core/service/IProductStoreService.h"
#include "core/signals/BaseSignal.h"

namespace lumi {

// The product store of a run that sells nothing: no product ever becomes ready, nothing is
// pending and a purchase asked for is canceled on the spot. The device entry binds it under
// the store's name until the store library binds the real one.
class NullProductStoreService : public IProductStoreService {
public:
    bool available() const override { return true; }
    bool playerIsCurrentlyPurchasing() const override { return false; }
    void start(int) override {}
    void checkPendingPurchases() override {}
    Products getProductsList() const override { return {}; }
    void redeemGiftCard() override {}
    std::optional<ProductInfo> getProduct(int32_t) const override { return std::nullopt; }
    void makePurchase(int32_t, int32_t) override { canceled_->dispatch(); }
    bool productsReady() const override { return false; }
    const std::shared_ptr<BaseSignal>& productsReadySignal() const override { return ready_; }
    const std::shared_ptr<BaseSignal>& purchaseCompletedSignal() const override { return completed_; }
    const std::shared_ptr<BaseSignal>& purchaseCanceledSignal() const override { return canceled_; }

private:
    std::shared_ptr<BaseSignal> ready_ = std::make_shared<BaseSignal>("NullProductStoreService_productsReady");
    std::shared_ptr<BaseSignal> completed_ = std::make_shared<BaseSignal>("NullProductStoreService_purchaseComplete");
    std::shared_ptr<BaseSignal> canceled_ = std::make_shared<BaseSignal>("NullProductStoreService_purchaseCanceled");
};

}  // namespace lumi
