#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "core/dataModel/ProductInfo.h"

namespace lumi {

class BaseSignal;

// Chip packages bought through the platform's store billing, each purchase verified by the
// game server before it is consumed. Callers start it at every login, then ask for pending
// purchases; a buy action first asks playerIsCurrentlyPurchasing() and does nothing while it
// holds, then listens once to the completion and the cancel signal and calls makePurchase.
class IProductStoreService {
public:
    using Products = std::map<int32_t, ProductInfo>;

    virtual ~IProductStoreService() = default;

    virtual bool available() const = 0;
    virtual bool playerIsCurrentlyPurchasing() const = 0;
    // Starts store billing with the product list of that product-store spec.
    virtual void start(int productStoreSpecId) = 0;
    // Restores unfinished purchases now when the products are ready, else once they are.
    virtual void checkPendingPurchases() = 0;
    // A new map of the products on offer, by package spec id.
    virtual Products getProductsList() const = 0;
    virtual void redeemGiftCard() = 0;
    // The product of that package, or none.
    virtual std::optional<ProductInfo> getProduct(int32_t specId) const = 0;
    // Buys one unit of the package; the quantity is not used.
    virtual void makePurchase(int32_t specId, int32_t quantity) = 0;
    virtual bool productsReady() const = 0;
    // No values.
    virtual const std::shared_ptr<BaseSignal>& productsReadySignal() const = 0;
    // A PurchaseComplete.
    virtual const std::shared_ptr<BaseSignal>& purchaseCompletedSignal() const = 0;
    // No values.
    virtual const std::shared_ptr<BaseSignal>& purchaseCanceledSignal() const = 0;
};

}  // namespace lumi
