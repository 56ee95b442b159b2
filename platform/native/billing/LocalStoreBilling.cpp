/*
 * Keeps a small shop on the local disk, whose products are described, bought, restored and
 * consumed, with each outcome queued as an event through the base class. init has to succeed
 * first: it obtains the key, then loads the saved purchases, which are checked with that key. A
 * product must next be named to requestProductDetails before buy accepts it. buy itself only opens
 * the alert; the pressed button carries on in answerBuy. Both buying and consuming change a copy
 * of owned_, save it, and only then put it in place, so a failed write leaves the list in memory
 * as it was.
 */
#include "platform/native/billing/LocalStoreBilling.h"

#include <algorithm>

#include "platform/files/AtomicFile.h"
#include "platform/json/JsonReader.h"
#include "platform/native/billing/BillingTexts.h"
#include "platform/native/common/NativeJson.h"
#include "platform/random/Random.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

// Each byte becomes two digits, high half first, so 0x3F gives "3f" and 8 bytes give 16
// characters. Empty means the secure source failed, which makePurchase tests for.
std::string randomHex(std::size_t bytes) {
    std::vector<uint8_t> raw(bytes);
    if (!Random::fillSecure(raw)) return {};
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : raw) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

// Accepts 1 to 200 bytes from 0x21 to 0x7E, so spaces, control characters and non-ASCII text are
// refused. Taking each char as unsigned keeps bytes of 0x80 and above from comparing as negative.
bool usableProductId(const std::string& id) {
    return !id.empty() && id.size() <= 200 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
}

}  // namespace

LocalStoreBilling::LocalStoreBilling(NativeWiring wiring, Environment environment)
    : StoreBillingBase(std::move(wiring)), env_(std::move(environment)) {}

void LocalStoreBilling::trace(const std::string& line) const {
    if (debugLogging_) DebugTrace::write("demo store: " + line);
}

// The two refusals differ: a disposed store only reports the call, as its queue no longer
// delivers, while a live one that lacks init answers with the caller's own failure event.
bool LocalStoreBilling::ready(BillingEvent failure, std::string_view operation) {
    if (!channel_.live(operation)) return false;
    if (initialised_) return true;
    answer(failure, std::string(BillingTexts::NOT_INITIALISED));
    return false;
}

void LocalStoreBilling::init(const std::string&, bool debugLogging) {
    // The store's public key is meant for checking a real store's receipts on the device; the
    // demo store signs with its own key, so the one handed in is left alone.
    if (!channel_.live("init")) return;
    debugLogging_ = debugLogging;
    // A repeated init keeps the key and the purchases already loaded; it only updates the logging
    // flag and answers again.
    if (!key_) {
        std::string problem;
        key_ = LocalBillingKey::loadOrCreate(env_.folder, &problem);
        // A problem can come together with a usable key, when an unreadable one was replaced, so
        // it is reported before the key is tested and does not by itself fail init.
        if (!problem.empty()) channel_.report(problem);
        if (!key_) {
            answer(BillingEvent::InitFailed, "The demo store has no signing key");
            return;
        }
        // Has to follow the key, since every loaded entry is verified with it.
        loadPurchases();
    }
    initialised_ = true;
    trace("initialised");
    answer(BillingEvent::InitSucceeded, "");
}

void LocalStoreBilling::requestProductDetails(const std::vector<std::string>& productIds,
                                              const std::vector<std::string>&) {
    // The demo store sells no subscriptions: only the products are described.
    if (!ready(BillingEvent::ProductDetailsFailed, "requestProductDetails")) return;
    std::vector<std::string> details;
    for (const std::string& id : productIds) {
        if (!usableProductId(id)) {
            channel_.report("requestProductDetails was given an unusable product id; it is left out");
            continue;
        }
        // Ids add up over successive requests, and buy refuses any that is not in this set. An id
        // given twice is stored once here but described twice in the answer.
        products_.insert(id);
        details.push_back(id);
    }
    answer(BillingEvent::ProductDetailsReceived, BillingTexts::details(details));
}

void LocalStoreBilling::buy(const std::string& productId) {
    if (!ready(BillingEvent::PurchaseFailed, "buy")) return;
    // One alert at a time: the flag is set just before the alert is shown and cleared by a button
    // press, so a second buy meanwhile fails without disturbing the first.
    if (askingToBuy_) {
        answer(BillingEvent::PurchaseFailed, std::string(BillingTexts::PURCHASE_UNDER_WAY));
        return;
    }
    if (!products_.contains(productId)) {
        answer(BillingEvent::PurchaseFailed, std::string(BillingTexts::ITEM_UNAVAILABLE));
        return;
    }
    if (isOwned(productId)) {
        answer(BillingEvent::PurchaseFailed, std::string(BillingTexts::ITEM_ALREADY_OWNED));
        return;
    }
    if (!env_.showAlert) {
        channel_.report("buy: the demo store has no way to ask the player");
        answer(BillingEvent::PurchaseFailed, std::string(BillingTexts::STORE_ERROR));
        return;
    }
    askingToBuy_ = true;
    // The buttons outlive nothing: once the store is disposed they do nothing.
    const std::weak_ptr<void> life = channel_.lifeToken();
    // The product id is captured by value, because the caller's string may be gone when the player
    // presses. The life check comes before any use of `this`, which may no longer exist by then.
    auto press = [this, life, productId](bool confirmed) {
        if (life.expired()) return;
        askingToBuy_ = false;
        answerBuy(productId, confirmed);
    };
    env_.showAlert({"Buy " + productId + "?",
                    "This is the demo store: nothing is charged.",
                    {{"Buy", [press] { press(true); }}, {"Cancel", [press] { press(false); }}}});
}

void LocalStoreBilling::answerBuy(const std::string& productId, bool confirmed) {
    if (!confirmed) {
        answer(BillingEvent::PurchaseFailed, std::string(BillingTexts::USER_CANCELED));
        return;
    }
    // Checked again at the press: if a button's callback ran a second time after a successful buy,
    // it would end here and not add another purchase.
    if (isOwned(productId)) {
        answer(BillingEvent::PurchaseFailed, std::string(BillingTexts::ITEM_ALREADY_OWNED));
        return;
    }
    const auto purchase = makePurchase(productId);
    // The purchase is added to a copy, so a failure to sign or save leaves owned_ untouched.
    std::vector<BillingPurchase> next = owned_;
    if (purchase) next.push_back(*purchase);
    // Granted only once it is on the disk: a purchase the file does not hold would be lost
    // to the next restore.
    if (!purchase || !savePurchases(next)) {
        answer(BillingEvent::PurchaseFailed, std::string(BillingTexts::STORE_ERROR));
        return;
    }
    owned_ = std::move(next);
    trace("product " + productId + " bought");
    answer(BillingEvent::PurchaseSucceeded, BillingTexts::purchase(*purchase));
}

// Builds the receipt text first and signs exactly that text. None is returned, after a report,
// when random numbers or the signature fail. It relies on key_ being set, which a successful init
// ensures.
std::optional<BillingPurchase> LocalStoreBilling::makePurchase(const std::string& productId) {
    const std::string order = randomHex(8);
    const std::string token = randomHex(24);
    if (order.empty() || token.empty()) {
        channel_.report("buy: no random numbers for the purchase");
        return std::nullopt;
    }
    auto data = Object::make();
    data->set("orderId", "LUMI.DEMO-" + order);
    data->set("productId", productId);
    // Without a clock the purchase time is 0.
    data->set("purchaseTime", static_cast<long long>(env_.wallClockMs ? env_.wallClockMs() : 0));
    data->set("purchaseState", 0);
    data->set("purchaseToken", token);
    // The signed text is kept as written and never rebuilt from its fields, since a change of even
    // one byte would make the signature fail at the next load.
    BillingPurchase purchase{productId, NativeJson::text(data), {}};
    purchase.signature = key_->sign(purchase.signedData);
    if (purchase.signature.empty()) {
        channel_.report("buy: the purchase could not be signed");
        return std::nullopt;
    }
    return purchase;
}

// Answers from memory without reading the file again; owned_ changes only on loading or after a
// successful save, so the two agree. With nothing owned, the answer is still RestoreReceived.
void LocalStoreBilling::restore() {
    if (!ready(BillingEvent::RestoreFailed, "restore")) return;
    answer(BillingEvent::RestoreReceived, BillingTexts::restore(owned_));
}

void LocalStoreBilling::consume(const std::string& productId, const std::string& receiptJson) {
    if (!ready(BillingEvent::ConsumeFailed, "consume")) return;
    const auto receipt = json::parse(receiptJson);
    const auto signedData = receipt.value["signedData"].asString();
    if (!receipt.ok() || !signedData) {
        channel_.report("consume was given a receipt that is not a receipt's JSON");
        answer(BillingEvent::ConsumeFailed, std::string(BillingTexts::ITEM_NOT_OWNED));
        return;
    }
    // Both the product and the exact signed text must match. A receipt from an earlier, consumed
    // purchase of the same product carries another random order id and token, so it cannot use up
    // the current one.
    const auto it = std::find_if(owned_.begin(), owned_.end(), [&](const BillingPurchase& p) {
        return p.productId == productId && p.signedData == *signedData;
    });
    if (it == owned_.end()) {
        answer(BillingEvent::ConsumeFailed, std::string(BillingTexts::ITEM_NOT_OWNED));
        return;
    }
    std::vector<BillingPurchase> next = owned_;
    // `it` belongs to owned_ and cannot be used on the copy, so its offset is applied instead: the
    // third purchase is erased at next.begin() + 2.
    next.erase(next.begin() + (it - owned_.begin()));
    if (!savePurchases(next)) {
        // Still owned on the disk, so still owned: the next restore brings it back.
        answer(BillingEvent::ConsumeFailed, std::string(BillingTexts::STORE_ERROR));
        return;
    }
    owned_ = std::move(next);
    trace("product " + productId + " consumed");
    answer(BillingEvent::ConsumeSucceeded, BillingTexts::consumption(productId));
}

bool LocalStoreBilling::isOwned(const std::string& productId) const {
    return std::any_of(owned_.begin(), owned_.end(), [&](const BillingPurchase& p) { return p.productId == productId; });
}

void LocalStoreBilling::loadPurchases() {
    owned_.clear();
    const auto bytes = readWholeFile(env_.folder / PURCHASES_FILE);
    if (!bytes.ok()) {
        // A missing file is the normal state before the first purchase, so it is not reported.
        if (bytes.error().kind != FileError::Kind::NotFound) {
            channel_.report("the demo store's purchases cannot be read (" + bytes.error().message +
                            "); none are restored");
        }
        return;
    }
    const auto parsed = json::parse(bytes.value());
    const auto list = parsed.value["purchases"].asArray();
    if (!parsed.ok() || !list) {
        channel_.report("the demo store's purchase file is not a list of purchases; none are restored");
        return;
    }
    std::size_t dropped = 0;
    for (const Value& entry : list->dense) {
        const auto purchase = BillingPurchase::fromValue(entry);
        // The signature is checked before the signed text is parsed. isOwned looks at the entries
        // accepted so far, so of two entries for one product the first valid one stays and the
        // later counts as dropped.
        const bool genuine = purchase && key_->verify(purchase->signedData, purchase->signature) &&
                             json::parse(purchase->signedData).value["productId"].asString() == purchase->productId &&
                             !isOwned(purchase->productId);
        if (genuine) {
            owned_.push_back(*purchase);
        } else {
            ++dropped;
        }
    }
    if (dropped > 0) {
        channel_.report(std::to_string(dropped) +
                        " purchase(s) in the demo store's file were not sold by this store and are ignored");
    }
}

// Writes the whole list given, not owned_, so callers can save a changed copy before adopting it.
bool LocalStoreBilling::savePurchases(const std::vector<BillingPurchase>& purchases) {
    auto list = Array::make();
    for (const BillingPurchase& p : purchases) list->push(p.toValue());
    auto body = Object::make();
    body->set("purchases", list);
    const std::string text = NativeJson::text(body);
    // Mode 0600 lets only the file's owner read and write it.
    const auto written = writeFileAtomically(env_.folder / PURCHASES_FILE, {text.begin(), text.end()}, 0600);
    if (!written.ok()) {
        channel_.report("the demo store's purchases cannot be written: " + written.error().message);
        return false;
    }
    return true;
}

}  // namespace lumi
