#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/service/IProductStoreService.h"
#include "platform/event/Connection.h"
#include "platform/native/billing/BillingEvent.h"
#include "platform/time/WallClockTimers.h"
#include "server/service/BaseService.h"
#include "store/service/ProductStoreCollaborators.h"

namespace lumi {

struct Counter;
class ProductStoreSpec;

// Sells the packages of a store catalogue through store billing and has the game server verify
// each purchase's receipt before the purchase is consumed and announced.
//
// start() loads the catalogue, initialises billing and asks for the details of every package;
// the products on offer are the catalogue's packages billing returned and the static data
// knows, priced by the catalogue's US dollar tiers (billing's own prices are not used). A
// purchase pauses player-data updates and, once billing reports it, its receipt is kept and
// sent to "common/confirmGooglePlayPurchase"; the server's "OK" names the packages granted,
// which are then consumed and announced on purchaseCompletedSignal. The purchase view turns
// the updates back on. Purchases owned and never consumed come back at the next restore.
//
// The billing key goes to billing only; no log line or report carries it, a receipt or a
// signature. Verifications do not queue: one sent while another is unanswered replaces it,
// and the purchase of the replaced one stays owned for a later restore.
class GooglePlayProductStoreService : public BaseService, public IProductStoreService {
public:
    static constexpr const char* CONFIRM_PURCHASE = "common/confirmGooglePlayPurchase";
    static constexpr const char* SIGNAL_PREFIX = "GooglePlayProductStoreService_";

    GooglePlayProductStoreService(ServiceDependencies dependencies, ProductStoreCollaborators collaborators);
    ~GooglePlayProductStoreService() override;

    bool available() const override { return true; }
    bool playerIsCurrentlyPurchasing() const override { return purchasing_; }
    void start(int productStoreSpecId) override;
    void checkPendingPurchases() override;
    Products getProductsList() const override;
    void redeemGiftCard() override {}
    std::optional<ProductInfo> getProduct(int32_t specId) const override;
    void makePurchase(int32_t specId, int32_t quantity) override;
    bool productsReady() const override { return ready_; }
    const std::shared_ptr<BaseSignal>& productsReadySignal() const override { return productsReady_; }
    const std::shared_ptr<BaseSignal>& purchaseCompletedSignal() const override { return purchaseCompleted_; }
    const std::shared_ptr<BaseSignal>& purchaseCanceledSignal() const override { return purchaseCanceled_; }

    // Sends a receipt to the server; the answer is handled like any other of this service.
    void verifyPurchase(const std::string& productId, const std::string& json, const std::string& signature);
    void makeGiftPurchase(int32_t, int32_t, const std::string&) {}

    // The store's product id of a package ("<application id>.<spec id>"), and back (the text
    // without the first "<application id>.").
    std::string fixupProductId(int32_t specId) const;
    std::string stripProductId(std::string_view productId) const;

    bool restorePending() const { return restorePending_; }
    // The receipts held, by spec id as text.
    const std::map<std::string, std::string>& receipts() const { return receipts_; }
    // The price text of a US dollar amount in the current locale ("USD 4.99").
    std::string getPriceString(double amount);

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    void on(BillingEvent event, void (GooglePlayProductStoreService::*handler)(const std::string&));
    void onInitSuccess(const std::string& text);
    void onInitError(const std::string& text);
    void onProductInfo(const std::string& text);
    void onProductInfoFailed(const std::string& text);
    void onPurchaseSuccess(const std::string& text);
    void onPurchaseError(const std::string& text);
    void onConsumeSuccess(const std::string& text);
    void onConsumeError(const std::string& text);
    void onRestoreInfo(const std::string& text);
    void onRestoreInfoFailed(const std::string& text);

    void processPurchase(const Value& purchase);
    void consumePurchase(const std::string& specId);
    void completePurchase(const std::string& specId);
    void rejected();
    void restore();
    // A zero-delay timer: the work runs after the caller's handler returned.
    void later(std::function<void()> work);
    void count(std::string_view action, std::string_view label);
    void report(const std::string& name, const std::string& message = {});

    ProductStoreCollaborators c_;
    std::shared_ptr<ProductStoreSpec> productStoreSpec_;
    bool ready_ = false;
    bool restorePending_ = false;
    bool purchasing_ = false;
    Products productInfo_;
    std::map<std::string, std::string> receipts_;
    std::shared_ptr<const ILocaleFormatter> currencyFormatter_;
    std::map<BillingEvent, Connection> handlers_;
    std::vector<WallClockTimers::Id> timers_;
    std::shared_ptr<BaseSignal> productsReady_;
    std::shared_ptr<BaseSignal> purchaseCompleted_;
    std::shared_ptr<BaseSignal> purchaseCanceled_;
};

}  // namespace lumi
