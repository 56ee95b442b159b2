#include "tools/devserver/DemoStore.h"

#include <fstream>
#include <sstream>

#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi::devserver {
namespace {

std::optional<std::string> readObject(const std::filesystem::path& path, Ref<Object>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path.string();
    std::stringstream buffer;
    buffer << in.rdbuf();
    const json::ParseResult parsed = json::parse(buffer.str());
    out = parsed.ok() ? parsed.value.asObject() : nullptr;
    if (!out) return path.string() + " is not a JSON object";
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

void DemoStore::report(const std::string& userId, Fields fields) {
    reports_.push_back({userId, std::move(fields)});
}

}  // namespace lumi::devserver
