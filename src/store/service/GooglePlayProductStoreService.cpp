/*
 * Offers packages through the platform's billing and takes each purchase from payment to
 * completion. After start, billing's set-up leads to a product request, whose answer fills
 * productInfo_ and makes the store ready. New and restored purchases then share one path: the
 * receipt is held in receipts_, the server confirms the purchase, billing consumes it and the
 * completion is signalled. purchasing_ is raised by makePurchase and lowered when a purchase
 * completes, is refused or fails.
 */
#include "store/service/GooglePlayProductStoreService.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/controller/Counter.h"
#include "core/controller/IStatsController.h"
#include "core/dataModel/PurchaseComplete.h"
#include "core/error/ErrorManager.h"
#include "core/error/IClientErrorReporter.h"
#include "core/model/ConsoleModel.h"
#include "core/signals/ActivityIndicatorSignal.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"
#include "core/util/LocUtil.h"
#include "core/util/i18n/I18NManager.h"
#include "lobby/dataModel/spec/PackageSpec.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/locale/ILocaleFormatter.h"
#include "platform/native/billing/IStoreBilling.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/service/IPlayerService.h"
#include "store/dataModel/spec/ProductStoreSpec.h"

namespace lumi {

namespace {

constexpr const char* SERVICE = "GooglePlayProductStoreService";
// onPurchaseError compares the whole failure text with these two, so a text that differs in one
// character is handled as an ordinary error.
constexpr std::string_view USER_CANCELED = "RESULT_USER_CANCELED";
constexpr std::string_view ITEM_ALREADY_OWNED = "Unable to buy item (response: 7:Item Already Owned)";
// The failure a purchase report that cannot be read stands for; never the report's own text,
// which may hold a receipt.
constexpr const char* UNREADABLE_PURCHASE = "unreadable purchase";

// The decoded object of a billing text, or none.
Ref<Object> decodeObject(const std::string& text) {
    const json::ParseResult parsed = json::parse(text);
    // Text that parses but is not an object, such as a bare list, counts as undecodable too.
    return parsed.ok() ? parsed.value.asObject() : nullptr;
}

// A purchase as billing reports it: its product id, and a receipt with its signed data and
// signature, all texts.
bool readable(const Value& purchase) {
    // processPurchase dereferences these texts with no test of its own, so a field it starts to
    // read must be checked here as well.
    const Value& receipt = purchase["receipt"];
    return purchase["productId"].asString() && receipt.asObject() && receipt["signedData"].asString() &&
           receipt["signature"].asString();
}

// The whole text has to be a number that fits: "12" gives 12, "12a" stops before the end and gives
// none, and "3000000000" overflows and gives none.
std::optional<int32_t> toSpecId(std::string_view text) {
    int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return id;
}

}  // namespace

// The three signals exist from construction, so listeners can be added before start has run.
GooglePlayProductStoreService::GooglePlayProductStoreService(ServiceDependencies dependencies,
                                                             ProductStoreCollaborators collaborators)
    : BaseService(std::move(dependencies)),
      c_(std::move(collaborators)),
      productsReady_(std::make_shared<BaseSignal>(std::string(SIGNAL_PREFIX) + "productsReady")),
      purchaseCompleted_(std::make_shared<BaseSignal>(std::string(SIGNAL_PREFIX) + "purchaseComplete",
                                                      signal_types::record("PurchaseComplete"))),
      purchaseCanceled_(std::make_shared<BaseSignal>(std::string(SIGNAL_PREFIX) + "purchaseCanceled")) {}

// Billing handlers and waiting timers capture a raw this, so both are cut off before the object
// goes.
GooglePlayProductStoreService::~GooglePlayProductStoreService() {
    for (auto& [event, connection] : handlers_) connection.disconnect();
    for (WallClockTimers::Id id : timers_) dependencies().timers->cancel(id);
}

// ---- start and products --------------------------------------------------------------------

void GooglePlayProductStoreService::on(BillingEvent event,
                                       void (GooglePlayProductStoreService::*handler)(const std::string&)) {
    // start can run more than once. A second connection for the same event would run its handler
    // twice, for example sending each purchase to the server twice.
    if (handlers_.count(event)) return;
    handlers_[event] = c_.billing->on(event, [this, handler](const std::string& text) { (this->*handler)(text); });
}

void GooglePlayProductStoreService::start(int productStoreSpecId) {
    // Until product details arrive again, checkPendingPurchases only notes that a restore is
    // wanted.
    ready_ = false;
    // A purchase left open by a session that ended mid-verification would block every later one.
    purchasing_ = false;
    if (!c_.billing || !c_.billing->isSupported()) return;
    // Connected before init() is called, so its result finds a handler.
    on(BillingEvent::InitSucceeded, &GooglePlayProductStoreService::onInitSuccess);
    on(BillingEvent::InitFailed, &GooglePlayProductStoreService::onInitError);
    productStoreSpec_ = c_.specs ? c_.specs->getSpecAs<ProductStoreSpec>("ProductStoreSpec", productStoreSpecId) : nullptr;
    if (!productStoreSpec_) {
        // Nothing to offer: billing is left alone and the store stays not ready.
        auto details = Object::make();
        details->set("productStoreSpecId", productStoreSpecId);
        dependencies().errors->reportClientError(std::string(SERVICE) + ".start()",
                                                 "No ProductStoreSpec " + std::to_string(productStoreSpecId), "",
                                                 ErrorManager::getConsoleTrace(dependencies().log.get()), Value(details));
        return;
    }
    c_.billing->init(c_.readLicenseKey ? c_.readLicenseKey() : std::string(), false);
    on(BillingEvent::ProductDetailsReceived, &GooglePlayProductStoreService::onProductInfo);
    on(BillingEvent::ProductDetailsFailed, &GooglePlayProductStoreService::onProductInfoFailed);
    on(BillingEvent::PurchaseSucceeded, &GooglePlayProductStoreService::onPurchaseSuccess);
    on(BillingEvent::PurchaseFailed, &GooglePlayProductStoreService::onPurchaseError);
    on(BillingEvent::ConsumeSucceeded, &GooglePlayProductStoreService::onConsumeSuccess);
    on(BillingEvent::ConsumeFailed, &GooglePlayProductStoreService::onConsumeError);
    on(BillingEvent::RestoreReceived, &GooglePlayProductStoreService::onRestoreInfo);
    on(BillingEvent::RestoreFailed, &GooglePlayProductStoreService::onRestoreInfoFailed);
}

void GooglePlayProductStoreService::onInitSuccess(const std::string&) {
    // The init handlers stay connected even when start finds no spec, so it can be null here.
    if (!productStoreSpec_) return;
    std::vector<std::string> ids;
    for (int32_t id : productStoreSpec_->allProductIds) ids.push_back(fixupProductId(id));
    c_.billing->requestProductDetails(ids, {});
}

void GooglePlayProductStoreService::onInitError(const std::string& text) {
    dependencies().log->logError(std::string(SERVICE) + ": store billing did not start: " + text);
}

void GooglePlayProductStoreService::onProductInfo(const std::string& text) {
    const Ref<Object> decoded = decodeObject(text);
    const auto details = decoded ? decoded->get("details").asArray() : nullptr;
    if (!details) {
        report(std::string(SERVICE) + ".onProductInfo()", "unreadable product details");
        return;
    }
    if (!productStoreSpec_) return;
    std::vector<std::string> returned;
    for (std::size_t i = 0; i < details->size(); ++i) {
        // Ids are kept without the application prefix, which lets them be compared with the spec's
        // plain numbers below. Entries without a text id are skipped.
        if (auto id = details->at(i)["productId"].asString()) returned.push_back(stripProductId(*id));
    }
    const auto& display = productStoreSpec_->displayProductIds;
    // The loop follows the spec, not billing's answer: a package is offered only if the spec lists
    // it, its PackageSpec exists and billing returned it.
    for (int32_t id : productStoreSpec_->allProductIds) {
        // productStoreSpec_ was read from c_.specs, so c_.specs is not null once there is a
        // product store spec.
        const auto package = c_.specs->getSpecAs<PackageSpec>("PackageSpec", id);
        if (!package || std::find(returned.begin(), returned.end(), std::to_string(id)) == returned.end()) continue;
        // The price comes from the package's tier in the spec, in US dollars; prices in billing's
        // answer are not read.
        const double usd = productStoreSpec_->priceUsdFor(package->priceTier);
        ProductInfo product;
        product.initialize(package->currency, getPriceString(usd), usd, usd, productStoreSpec_->dealTextFor(id), id,
                           std::find(display.begin(), display.end(), id) != display.end());
        productInfo_[id] = std::move(product);
    }
    // Set before the restore and the signal, so a listener that calls checkPendingPurchases gets
    // its restore at once.
    ready_ = true;
    if (restorePending_) {
        // Cleared first, so a later product answer does not repeat the restore.
        restorePending_ = false;
        restore();
    }
    productsReady_->dispatch();
}

void GooglePlayProductStoreService::onProductInfoFailed(const std::string& text) {
    dependencies().log->logError(std::string(SERVICE) + ": no product details: " + text);
}

std::string GooglePlayProductStoreService::getPriceString(double amount) {
    if (!currencyFormatter_) {
        // Made on first use and then kept; a formatter given by the collaborators takes precedence
        // over one for the current locale.
        currencyFormatter_ = c_.locale ? c_.locale : LocUtil::makeFormatter(I18NManager::getLocale());
    }
    std::string text = currencyFormatter_->formatCurrency(amount, "USD", currencyFormatter_->defaultCurrencyStyle("USD"),
                                                          CurrencyDisplay::IsoCode);
    // The code stands where a symbol would, followed by exactly one blank.
    const std::size_t code = text.find("USD");
    // A text without the code is returned as the formatter made it.
    if (code == std::string::npos) return text;
    // For "USD" and "4.99" joined by a no-break space, the code is at 0 and rest goes from 3 to 5,
    // which gives "USD 4.99". "USD4.99" gives the same, with rest still at 3.
    std::size_t rest = code + 3;
    // Blanks are matched as UTF-8 bytes, hence steps of 1, 2 and 3. Near the end compare takes
    // only the bytes that are left, so it neither matches by mistake nor reads past the text.
    while (rest < text.size()) {
        if (text[rest] == ' ') {
            ++rest;
        } else if (text.compare(rest, 2, "\xC2\xA0") == 0) {  // no-break space
            rest += 2;
        } else if (text.compare(rest, 3, "\xE2\x80\xAF") == 0) {  // narrow no-break space
            rest += 3;
        } else {
            break;
        }
    }
    return text.substr(0, code + 3) + " " + text.substr(rest);
}

IProductStoreService::Products GooglePlayProductStoreService::getProductsList() const {
    Products list;
    for (const auto& [id, product] : productInfo_) {
        // The specs are asked again on each call, so a product whose PackageSpec has gone since
        // the details arrived is left out.
        if (c_.specs && c_.specs->getSpecAs<PackageSpec>("PackageSpec", id)) list.emplace(id, product);
    }
    return list;
}

std::optional<ProductInfo> GooglePlayProductStoreService::getProduct(int32_t specId) const {
    // Goes through the filtered list, so a product hidden there is not found here either. The
    // caller gets a copy.
    const Products list = getProductsList();
    const auto it = list.find(specId);
    if (it == list.end()) return std::nullopt;
    return it->second;
}

std::string GooglePlayProductStoreService::fixupProductId(int32_t specId) const {
    // With the application id "app", package 12 is sold as "app.12"; stripProductId turns that
    // back into "12".
    return c_.applicationId + "." + std::to_string(specId);
}

std::string GooglePlayProductStoreService::stripProductId(std::string_view productId) const {
    const std::string prefix = c_.applicationId + ".";
    std::string out(productId);
    // An id without the prefix comes back unchanged.
    if (const std::size_t at = out.find(prefix); at != std::string::npos) out.erase(at, prefix.size());
    return out;
}

// ---- purchases -----------------------------------------------------------------------------

void GooglePlayProductStoreService::makePurchase(int32_t specId, int32_t) {
    count("purchase_info", "start");
    // The flag and the pause on player updates are both set before buy(). A failure reported from
    // inside that call resets them; set afterwards, they would stay on with no purchase running.
    purchasing_ = true;
    if (c_.player) c_.player->setDisablePlayerUpdate(true);
    if (c_.billing) c_.billing->buy(fixupProductId(specId));
}

void GooglePlayProductStoreService::onPurchaseSuccess(const std::string& text) {
    count("purchase_info", "finish");
    const Ref<Object> purchase = decodeObject(text);
    if (!purchase || !readable(Value(purchase))) {
        // Handled as a failed purchase; the purchase stays owned for the next restore.
        onPurchaseError(UNREADABLE_PURCHASE);
        return;
    }
    // Put on a timer, so the work starts after billing's callback has returned. The lambda holds
    // the decoded purchase until then.
    later([this, purchase] { processPurchase(Value(purchase)); });
}

void GooglePlayProductStoreService::processPurchase(const Value& purchase) {
    // Checked here as well because restored purchases arrive straight from onRestoreInfo.
    if (!readable(purchase)) {
        report(std::string(SERVICE) + ".processPurchase()", UNREADABLE_PURCHASE);
        return;
    }
    const Value& receipt = purchase["receipt"];
    const std::string specId = stripProductId(*purchase["productId"].asString());
    // Stored before the server is asked, since consumePurchase looks the receipt up when the
    // answer comes. The key is the bare package id, so a newer receipt for the same package
    // replaces the old one.
    receipts_[specId] = json::write(receipt);
    // The texts are copied into the lambda, because views into the purchase might not outlive this
    // call.
    later([this, specId, json = std::string(*receipt["signedData"].asString()),
           signature = std::string(*receipt["signature"].asString())] { verifyPurchase(specId, json, signature); });
}

void GooglePlayProductStoreService::verifyPurchase(const std::string& productId, const std::string& json,
                                                   const std::string& signature) {
    count("verify", "start");
    if (c_.activityIndicator) {
        // Without a stage centre the indicator is placed at (0, 0).
        const auto centre = c_.stageCentre ? c_.stageCentre() : std::pair<double, double>{0, 0};
        auto at = Object::make();
        at->set("x", centre.first);
        at->set("y", centre.second);
        c_.activityIndicator->dispatch(Value(true), Value(at));
    }
    auto form = Object::make();
    // This is the stripped id, such as "12", and the server's answer has to use the same form for
    // the receipt to be found again.
    form->set("productId", productId);
    form->set("json", json);
    form->set("signature", signature);
    requestURL(CONFIRM_PURCHASE, Value(form), HttpMethod::Post);
}

void GooglePlayProductStoreService::handleLoadComplete(const Value& decoded) {
    // Answers to other requests are ignored, so only a confirmation can change a purchase.
    if (currentRequest() != CONFIRM_PURCHASE) return;
    const auto answer = decoded.asObject();
    if (!answer || !answer->has("status")) return;
    if (answer->get("status").asString() == std::optional<std::string_view>("OK")) {
        const auto purchased = answer->get("productsPurchased").asObject();
        if (!purchased) {
            // Nothing granted and nothing refused: ended as a refusal, so that the purchase
            // does not stay open; it stays owned for the next restore.
            rejected();
            return;
        }
        // The keys are copied first, because consumePurchase can signal a completion and run
        // listeners while the loop is under way.
        std::vector<std::string> ids;
        for (const auto& [key, value] : purchased->members()) ids.push_back(key.str());
        for (const std::string& id : ids) consumePurchase(id);
        count("verify", "finish");
        return;
    }
    // A status other than "OK" can still list completed transactions. They are consumed like
    // granted ones and so can end in a completion, but each id is counted as an error.
    if (const auto completed = answer->get("transactionsCompleted").asArray()) {
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < completed->size(); ++i) {
            if (auto id = completed->at(i).asString()) ids.emplace_back(*id);
        }
        for (const std::string& id : ids) {
            consumePurchase(id);
            count("verify", "error");
        }
        return;
    }
    rejected();
}

void GooglePlayProductStoreService::rejected() {
    dependencies().errors->reportClientError(std::string(SERVICE) + ".handleLoadComplete()", "", "",
                                             ErrorManager::getConsoleTrace(dependencies().log.get()), Value());
    count("verify", "error");
    // The flag and the pause are reset before the signal, so a listener that starts a new purchase
    // at once does not have its state overwritten.
    purchasing_ = false;
    if (c_.player) c_.player->setDisablePlayerUpdate(false);
    purchaseCanceled_->dispatch();
}

void GooglePlayProductStoreService::consumePurchase(const std::string& specId) {
    const auto receipt = receipts_.find(specId);
    if (receipt == receipts_.end()) {
        // The server granted a purchase this client holds no receipt for.
        completePurchase(specId);
        return;
    }
    // The receipt stays in receipts_ while billing works; onConsumeSuccess removes it, so a failed
    // consumption leaves it held.
    c_.billing->consume(c_.applicationId + "." + specId, receipt->second);
}

void GooglePlayProductStoreService::onConsumeSuccess(const std::string& text) {
    const Ref<Object> decoded = decodeObject(text);
    const auto productId = decoded ? decoded->get("productId").asString() : std::nullopt;
    if (!productId) {
        // As a failed consumption: the receipt stays held, the purchase owned.
        report(std::string(SERVICE) + ".onConsumeSuccess()", "unreadable consumption");
        return;
    }
    const std::string specId = stripProductId(*productId);
    // Removed before the completion is signalled, so a listener that buys the same package again
    // does not meet the old receipt.
    receipts_.erase(specId);
    completePurchase(specId);
}

void GooglePlayProductStoreService::onConsumeError(const std::string& text) {
    dependencies().log->logError(std::string(SERVICE) + ": a purchase was not consumed: " + text);
}

// Ends both consumed purchases and those granted without a receipt. The flag drops before the
// signal, so a listener may buy again. An id that is not a number is reported as 0, so listeners
// still hear of the completion.
void GooglePlayProductStoreService::completePurchase(const std::string& specId) {
    purchasing_ = false;
    // Player-data updates stay paused: the purchase view resumes them after its confirmation.
    purchaseCompleted_->dispatch(Value(std::make_shared<PurchaseComplete>(toSpecId(specId).value_or(0))));
}

void GooglePlayProductStoreService::onPurchaseError(const std::string& text) {
    // These two resets hold for all three outcomes below, and come before any signal or restore.
    if (c_.player) c_.player->setDisablePlayerUpdate(false);
    purchasing_ = false;
    // A cancellation is counted but not reported as an error. An item already owned sends no
    // signal from here, since its outcome is still to come.
    if (text == USER_CANCELED) {
        count("purchase_info", "cancelled");
        purchaseCanceled_->dispatch();
    } else if (text == ITEM_ALREADY_OWNED) {
        // The owned purchase comes back through the restore and ends in a completion.
        restore();
    } else {
        // The failure text becomes part of the reported name, which is why onPurchaseSuccess
        // passes a fixed text instead of what billing sent.
        dependencies().errors->reportClientError(std::string(SERVICE) + ".onPurchaseError(" + text + ")", "", "",
                                                 ErrorManager::getConsoleTrace(dependencies().log.get()), Value());
        count("purchase_info", "error");
        purchaseCanceled_->dispatch();
    }
}

// ---- restore -------------------------------------------------------------------------------

void GooglePlayProductStoreService::checkPendingPurchases() {
    // Calls made before the products arrive collapse into one restore, run by onProductInfo.
    if (ready_) {
        restore();
    } else {
        restorePending_ = true;
    }
}

void GooglePlayProductStoreService::restore() {
    // Billing answers through onRestoreInfo or onRestoreInfoFailed.
    if (c_.billing) c_.billing->restore();
}

void GooglePlayProductStoreService::onRestoreInfo(const std::string& text) {
    const Ref<Object> decoded = decodeObject(text);
    const auto purchases = decoded ? decoded->get("purchases").asArray() : nullptr;
    if (!purchases) {
        report(std::string(SERVICE) + ".onRestoreInfo()", "unreadable restore");
        return;
    }
    // Each purchase stands alone: an unreadable one is reported and the loop goes on. Since
    // onPurchaseSuccess is skipped, no "finish" is counted for restored purchases.
    for (std::size_t i = 0; i < purchases->size(); ++i) processPurchase(purchases->at(i));
}

void GooglePlayProductStoreService::onRestoreInfoFailed(const std::string& text) {
    dependencies().log->logError(std::string(SERVICE) + ": owned purchases were not restored: " + text);
}

// ---- helpers -------------------------------------------------------------------------------

void GooglePlayProductStoreService::later(std::function<void()> work) {
    // The callback needs its timer's id, which is known only after once() has returned, so both
    // sides share this holder.
    auto id = std::make_shared<WallClockTimers::Id>(0);
    *id = dependencies().timers->once(0, [this, id, work = std::move(work)] {
        // Taken off the list before the work runs, since the work may queue another timer. timers_
        // thus holds the timers still waiting, which the destructor cancels.
        std::erase(timers_, *id);
        work();
    });
    timers_.push_back(*id);
}

void GooglePlayProductStoreService::count(std::string_view action, std::string_view label) {
    // Without a stats controller nothing is counted and the purchase goes on unchanged.
    if (c_.stats) c_.stats->event(Counter("Payment", std::string(action), std::string(label), std::string("google")));
}

// Callers pass fixed messages, not billing's text, so no receipt ends up in an error report.
void GooglePlayProductStoreService::report(const std::string& name, const std::string& message) {
    dependencies().errors->reportClientError(name, message, "", ErrorManager::getConsoleTrace(dependencies().log.get()),
                                             Value());
}

}  // namespace lumi
