#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/device/NativeAlert.h"
#include "platform/native/billing/BillingPurchase.h"
#include "platform/native/billing/LocalBillingKey.h"
#include "platform/native/billing/StoreBillingBase.h"

namespace lumi {

// The desktop's demo store ("local"), for playing against the project's local game server:
// nothing is charged. The products are the ids asked for. A buy asks the player with a native
// alert "Buy <product id>?" ("Buy", "Cancel"); a bought product gets a purchase whose
// "signedData" is JSON (product id, order id, purchase time, a random token) signed with the
// demo key (LocalBillingKey). It stays owned, in a file of the store's folder replaced
// atomically, until it is consumed: a restore after a crash or a restart returns it, and
// buying it again fails as already owned.
//
// The file is only a record of what this store sold: a purchase in it whose signature does
// not verify with the demo key, or whose signed data names another product, is dropped and
// reported, so the store never grants a product it did not record as bought. A file that
// cannot be read counts as no purchases and is reported.
class LocalStoreBilling : public StoreBillingBase {
public:
    static constexpr std::string_view PURCHASES_FILE = "demo-purchases.json";

    struct Environment {
        std::filesystem::path folder;               // the key pair and the purchases
        std::function<void(NativeAlert)> showAlert;  // the native alert dialogs
        std::function<int64_t()> wallClockMs;       // the purchase time
    };

    LocalStoreBilling(NativeWiring wiring, Environment environment);

    bool isSupported() const override { return true; }
    void init(const std::string& licenseKey, bool debugLogging) override;
    void requestProductDetails(const std::vector<std::string>& productIds,
                               const std::vector<std::string>& subscriptionIds) override;
    void buy(const std::string& productId) override;
    void restore() override;
    void consume(const std::string& productId, const std::string& receiptJson) override;

    // The products owned and not consumed, as the file holds them.
    const std::vector<BillingPurchase>& owned() const { return owned_; }

private:
    bool ready(BillingEvent failure, std::string_view operation);
    void answerBuy(const std::string& productId, bool confirmed);
    std::optional<BillingPurchase> makePurchase(const std::string& productId);
    void loadPurchases();
    bool savePurchases(const std::vector<BillingPurchase>& purchases);
    bool isOwned(const std::string& productId) const;
    void trace(const std::string& line) const;

    Environment env_;
    std::optional<LocalBillingKey> key_;
    std::vector<BillingPurchase> owned_;
    std::set<std::string, std::less<>> products_;
    bool initialised_ = false;
    bool debugLogging_ = false;
    bool askingToBuy_ = false;
};

}  // namespace lumi
