#include "tools/devserver/DemoStore.h"

#include "platform/json/JsonWriter.h"
#include "platform/native/billing/LocalBillingKey.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "tools/devserver/JsonFile.h"

namespace lumi::devserver {
namespace {

std::optional<std::string> readObject(const std::filesystem::path& path, Ref<Object>& out) {
    Value value;
    if (auto error = readJson(path, value)) return error;
    out = value.asObject();
    return std::nullopt;
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::optional<std::string> DemoStore::load(const std::filesystem::path& contentDir) {
    Ref<Object> store, settings;
    if (auto error = readObject(contentDir / "Store.json", store)) return error;
    if (!store->get("promotions").asArray()) return std::string("Store.json has no list \"promotions\"");
    demoPromotions_ = store->get("promotions");
    const Value& bank = store->get("bank");
    demoBank_.chips = bank["chips"].asNumber().value_or(0);
    demoBank_.maxChips = bank["maxChips"].asNumber().value_or(0);

    if (auto error = readObject(contentDir / "Data" / "GameSettings.json", settings)) return error;
    const Value& amounts = settings->get("packageBaseAmounts");
    saleMultiplier_ = settings->get("saleMultiplier")["default"].asNumber().value_or(1);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "Data", ec)) {
        if (entry.path().extension() != ".json") continue;
        Ref<Object> spec;
        if (auto error = readObject(entry.path(), spec)) return error;
        if (!endsWith(spec->get("_type").asString().value_or(""), ".PackageSpec")) continue;
        Package package;
        package.id = static_cast<int32_t>(spec->get("id").asNumber().value_or(0));
        package.currency = std::string(spec->get("currency").asString().value_or(""));
        package.eligibleForSales = spec->get("eligibleForSales").asBool().value_or(false);
        package.baseAmount = amounts[std::to_string(package.id)]["default"].asNumber().value_or(0);
        if (package.currency == "BANK") {
            if (bankPackageId_ != 0) return "two \"BANK\" packages: " + std::to_string(bankPackageId_) + " and " + std::to_string(package.id);
            bankPackageId_ = package.id;
        }
        packages_[package.id] = package;
    }
    if (ec) return "cannot read " + (contentDir / "Data").string() + ": " + ec.message();
    if (bankPackageId_ == 0) return std::string("no \"BANK\" package in Data/");
    return std::nullopt;
}

Value DemoStore::activePromotions(const std::string& userId) {
    auto it = promotions_.find(userId);
    if (it == promotions_.end()) {
        // A copy of its own: the player's list may change without changing the demo's.
        it = promotions_.emplace(userId, json::parse(json::write(demoPromotions_)).value).first;
    }
    return it->second;
}

Value DemoStore::bank(const std::string& userId) {
    const Bank& bank = banks_.try_emplace(userId, demoBank_).first->second;
    auto o = Object::make();
    o->set("chips", bank.chips);
    o->set("maxChips", bank.maxChips);
    o->set("timesBought", static_cast<double>(bank.timesBought));
    o->set("productID", bankPackageId_);
    return Value(o);
}

DemoStore::Confirmed DemoStore::confirm(const std::string& userId, const std::string& productId,
                                        const std::string& signedData, const std::string& signature,
                                        const std::string& publicPem) {
    auto failure = [](const std::string& message, const std::string& note) {
        auto o = Object::make();
        o->set("status", "FAIL");
        o->set("message", message);
        return Confirmed{Value(o), 0, note, ""};
    };
    if (publicPem.empty()) return failure("No store key", "no key");
    if (!LocalBillingKey::verifyWithPublicPem(publicPem, signedData, signature)) return failure("Bad signature", "bad signature");
    const json::ParseResult data = json::parse(signedData);
    const std::string storeId(data.ok() ? data.value["productId"].asString().value_or("") : "");
    const std::string orderId(data.ok() ? data.value["orderId"].asString().value_or("") : "");
    const std::size_t dot = storeId.rfind('.');
    const std::string specText = dot == std::string::npos ? std::string() : storeId.substr(dot + 1);
    const auto package = packages_.find(std::atoi(specText.c_str()));
    if (package == packages_.end() || specText != productId || std::to_string(package->first) != specText) {
        return failure("Unknown product", "unknown product " + productId);
    }
    if (orderId.empty()) return failure("No order", "no order");

    auto o = Object::make();
    if (orders_[userId].count(orderId)) {
        // Granted before: the client may consume it now.
        o->set("status", "FAIL");
        auto completed = Array::make();
        completed->push(Value(specText));
        o->set("transactionsCompleted", Value(completed));
        return {Value(o), 0, "repeated order", ""};
    }
    if (confirm_ == Confirm::FailWithoutList) {
        o->set("status", "FAIL");
        return {Value(o), 0, "refused without list", ""};
    }
    orders_[userId].insert(orderId);
    double chips = 0;
    if (package->second.currency == "CHIPS") {
        chips = package->second.baseAmount * (package->second.eligibleForSales ? saleMultiplier_ : 1);
    } else if (package->second.currency == "BANK") {
        Bank& bank = banks_.try_emplace(userId, demoBank_).first->second;
        chips = bank.chips;
        bank.chips = 0;
        ++bank.timesBought;
    }
    o->set("status", "OK");
    if (confirm_ != Confirm::OkWithoutList) {
        auto granted = Object::make();
        auto grant = Object::make();
        grant->set("chips", chips);
        granted->set(specText, Value(grant));
        o->set("productsPurchased", Value(granted));
    }
    return {Value(o), chips, "granted " + specText, package->second.currency};
}

void DemoStore::report(const std::string& userId, Fields fields) {
    reports_.push_back({userId, std::move(fields)});
}

}  // namespace lumi::devserver
