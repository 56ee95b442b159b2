#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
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

    const std::vector<PromotionReport>& reports() const { return reports_; }
    const std::map<int32_t, Package>& packages() const { return packages_; }
    int32_t bankPackageId() const { return bankPackageId_; }

private:
    struct Bank {
        double chips = 0;
        double maxChips = 0;
        uint32_t timesBought = 0;
    };

    Value demoPromotions_;
    Bank demoBank_;
    int32_t bankPackageId_ = 0;
    std::map<int32_t, Package> packages_;
    std::map<std::string, Value> promotions_;  // by user id
    std::map<std::string, Bank> banks_;        // by user id
    std::vector<PromotionReport> reports_;
};

}  // namespace lumi::devserver
