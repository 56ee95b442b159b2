#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace lumi::devserver {

// The store side of the local server, in memory for this run: the packages of the static data
// (what each buys, whether a sale multiplies it, the chips it grants by default) and, per
// player, the promotions the answers list (seeded from the demo promotions of "Store.json")
// and the chip bank (bought through the "BANK" package). It also keeps every promotion report
// the client sent, for tests to read.
class DemoStore {
public:
    using Fields = std::map<std::string, std::string>;

    struct Package {
        int32_t id = 0;
        std::string currency;
        bool eligibleForSales = false;
        // The "default" entry of the settings' package base amounts; 0 without one.
        double baseAmount = 0;
    };
    // How "common/confirmGooglePlayPurchase" answers a receipt it accepts: as a server would,
    // or, for tests, "FAIL" without "transactionsCompleted", or "OK" without "productsPurchased".
    enum class Confirm { Normal, FailWithoutList, OkWithoutList };
    struct Confirmed {
        Value answer;
        // The chips the player gains; the bank's content for the bank package.
        double chips = 0;
        std::string note;  // for the request log; never a receipt or a signature
        // What the granted package buys ("CHIPS", "BANK", "SUPER_WHEEL"); empty when nothing
        // was granted.
        std::string currency;
    };
    struct PromotionReport {
        std::string userId;
        Fields fields;
    };

    // Reads "Store.json" and the package specs and settings of "Data/"; an error text for a
    // file that is missing or malformed, or a catalogue without exactly one "BANK" package.
    std::optional<std::string> load(const std::filesystem::path& contentDir);

    // The player's promotions as the answers' "activePromotions" list them.
    Value activePromotions(const std::string& userId);
    // The player's chip bank as the answers' "playerBank" carries it.
    Value bank(const std::string& userId);
    // Books a report of "common/updatePromotions".
    void report(const std::string& userId, Fields fields);

    // Checks one receipt of the player: its signature against the demo store's public key (PEM
    // text; empty: none yet), its product (a package of the catalogue, by the store product id
    // "<application id>.<spec id>" its signed data names) and its order id (new for the
    // player); then books the purchase: a "CHIPS" package its amount (the sale multiplier's
    // "default" for a package on sale), the "BANK" package the player's bank, which empties.
    Confirmed confirm(const std::string& userId, const std::string& productId, const std::string& signedData,
                      const std::string& signature, const std::string& publicPem);
    void setConfirm(Confirm mode) { confirm_ = mode; }

    const std::vector<PromotionReport>& reports() const { return reports_; }
    const std::map<int32_t, Package>& packages() const { return packages_; }
    int32_t bankPackageId() const { return bankPackageId_; }

private:
    struct Bank {
        double chips = 0;
        double maxChips = 0;
        uint32_t timesBought = 0;
    };

    double saleMultiplier_ = 1;
    Confirm confirm_ = Confirm::Normal;
    std::map<std::string, std::set<std::string>> orders_;  // by user id
    Value demoPromotions_;
    Bank demoBank_;
    int32_t bankPackageId_ = 0;
    std::map<int32_t, Package> packages_;
    std::map<std::string, Value> promotions_;  // by user id
    std::map<std::string, Bank> banks_;        // by user id
    std::vector<PromotionReport> reports_;
};

}  // namespace lumi::devserver
