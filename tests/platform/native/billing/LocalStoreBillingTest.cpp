/*
 * Runs the local store against a temporary folder, a scripted alert and a fixed clock, then checks
 * the events it raises and the files it leaves. Calls go in directly, but answers are read from
 * `heard` after step() has polled the alert and pumped one frame. Calling start() again within a
 * test stands for the next run of the game, because each store of a test uses the same "billing"
 * folder. The last test puts DesktopStoreBilling through the same calls to show how billing
 * behaves without a store.
 */
#include "platform/native/billing/LocalStoreBilling.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/AlertService.h"
#include "platform/device/ScriptedAlertPresenter.h"
#include "platform/json/JsonReader.h"
#include "platform/native/billing/BillingTexts.h"
#include "platform/native/billing/DesktopStoreBilling.h"
#include "platform/native/NativeTestSupport.h"
#include "support/TempFolder.h"

using namespace lumi;

namespace {

constexpr int64_t NOW_MS = 1700000000000;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, so a missing PEM file shows up later as a signature that doesn't verify.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is on disk before a later
// start() reads it. An ofstream creates no directories, so the parent folder must already exist.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Checks the signature with OpenSSL directly, as the local game server does with the PEM file.
bool signatureVerifies(const std::string& publicPem, const std::string& data, const std::string& signatureBase64) {
    const auto signature = json::decodeBase64(signatureBase64);
    if (!signature) return false;
    // The BIO reads the PEM text in place without copying it, so `publicPem` must outlive it. It
    // is freed before the null check so that both ways out release it.
    BIO* bio = BIO_new_mem_buf(publicPem.data(), static_cast<int>(publicPem.size()));
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key) return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // OpenSSL answers 1 for success, 0 for a mismatch and possibly a negative number for other
    // errors. Comparing with 1 turns both kinds of failure into false; a plain truth test would
    // take a negative result for success.
    const bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1 &&
                    EVP_DigestVerify(ctx, signature->data(), signature->size(),
                                     reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok;
}

class LocalStoreBillingTest : public lumi::testing::NativeTest {
protected:
    static constexpr const char* CHIPS = "com.lumivane.slots.101";

    // A store as one run of the game makes it; a second call is the next run.
    std::unique_ptr<LocalStoreBilling> start() {
        // The callbacks capture the fixture, so a store mustn't outlive it. The clock always gives
        // NOW_MS, which lets a test compare the purchase time exactly.
        auto store = std::make_unique<LocalStoreBilling>(
            wiring(), LocalStoreBilling::Environment{folder.path() / "billing",
                                                     [this](NativeAlert a) { alerts.show(std::move(a)); },
                                                     [] { return NOW_MS; }});
        // Listeners go on before init so that no answer can be missed.
        for (BillingEvent e : ALL_BILLING_EVENTS) {
            store->on(e, [this, e](const std::string& text) { heard.push_back({e, text}); });
        }
        store->init("the store's public key", false);
        // Only these two products are asked for; an id that was never requested is refused as
        // unavailable, as bad_calls_fail_cleanly shows.
        store->requestProductDetails({CHIPS, "com.lumivane.slots.102"}, {});
        // Lets the answers to init and the product request arrive, then forgets them, so a test
        // sees only the events of its own calls.
        step();
        heard.clear();
        return store;
    }
    // One frame: the alert's answer, then the pump.
    void step() {
        // Polling first lets an answer given by the alert go out in this same frame's pump.
        alerts.poll();
        frames(1);
    }
    // Searches from the newest entry backwards. It gives nullopt when the event hasn't come since
    // `heard` was last cleared, so comparing the result with a text also fails if nothing arrived.
    std::optional<std::string> last(BillingEvent event) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
            if (it->first == event) return it->second;
        }
        return std::nullopt;
    }
    // `button` is an index into the alert's buttons: 0 is Buy and 1 is Cancel. The press is
    // scripted before the call so that the poll in step() finds it. Clearing `heard` first keeps
    // an earlier success from being taken for this one; without a success event the result is
    // nullopt.
    std::optional<BillingPurchase> buy(LocalStoreBilling& store, std::size_t button) {
        heard.clear();
        presenter.press(button);
        store.buy(CHIPS);
        step();
        const auto text = last(BillingEvent::PurchaseSucceeded);
        return text ? BillingPurchase::fromValue(json::parse(*text).value) : std::nullopt;
    }

    // Shared by the stores of one test, which is how a purchase can pass from one run to the next.
    lumi::testing::TempFolder folder;
    ScriptedAlertPresenter presenter;
    // Holds on to the presenter, so it is declared after it and destroyed before it.
    AlertService alerts{presenter};
    std::vector<std::pair<BillingEvent, std::string>> heard;
};

TEST_F(LocalStoreBillingTest, buy_asks_the_player_and_signs_a_receipt_the_public_key_verifies) {
    auto store = start();
    const auto purchase = buy(*store, 0);
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(presenter.shown()[0].title, "Buy com.lumivane.slots.101?");
    ASSERT_EQ(presenter.shown()[0].buttons.size(), 2u);
    EXPECT_EQ(presenter.shown()[0].buttons[0].label, "Buy");
    EXPECT_EQ(presenter.shown()[0].buttons[1].label, "Cancel");

    ASSERT_TRUE(purchase);
    EXPECT_EQ(purchase->productId, CHIPS);
    // The signed data is itself JSON text, so it is parsed a second time here, while the signature
    // check below uses the unparsed text.
    const Value data = json::parse(purchase->signedData).value;
    EXPECT_EQ(data["productId"].asString(), CHIPS);
    EXPECT_EQ(data["purchaseTime"].asInteger(), NOW_MS);
    EXPECT_FALSE(data["orderId"].asString().value_or("").empty());
    // A missing token counts as length 0 and fails here.
    EXPECT_GE(data["purchaseToken"].asString().value_or("").size(), 32u);
    const std::string publicPem = readFile(folder.path() / "billing" / LocalBillingKey::PUBLIC_FILE);
    EXPECT_TRUE(signatureVerifies(publicPem, purchase->signedData, purchase->signature));
    // One added space must break the signature, which shows that it covers the exact bytes and not
    // just the parsed values.
    EXPECT_FALSE(signatureVerifies(publicPem, purchase->signedData + " ", purchase->signature));

    struct stat st {};
    ASSERT_EQ(::stat((folder.path() / "billing" / LocalBillingKey::PRIVATE_FILE).c_str(), &st), 0);
    // The mask strips the file type bits; octal 0600 leaves reading and writing to the owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LocalStoreBillingTest, cancel_answers_user_canceled_and_owns_nothing) {
    auto store = start();
    EXPECT_FALSE(buy(*store, 1));
    EXPECT_EQ(last(BillingEvent::PurchaseFailed), "RESULT_USER_CANCELED");
    EXPECT_TRUE(store->owned().empty());
}

TEST_F(LocalStoreBillingTest, a_purchase_stays_owned_across_a_restart_until_it_is_consumed) {
    std::optional<BillingPurchase> bought;
    {
        // The inner scope destroys the first store, so the second can know of the purchase only
        // from the folder.
        auto first = start();
        bought = buy(*first, 0);
        ASSERT_TRUE(bought);
    }
    auto second = start();
    second->restore();
    step();
    EXPECT_EQ(last(BillingEvent::RestoreReceived), BillingTexts::restore({*bought}));

    heard.clear();
    second->buy(CHIPS);
    step();
    EXPECT_EQ(last(BillingEvent::PurchaseFailed), "Unable to buy item (response: 7:Item Already Owned)");
    // The presenter outlives the stores, so the one alert counted here is the first run's.
    EXPECT_EQ(presenter.shown().size(), 1u) << "an owned product is refused without asking";

    second->consume(CHIPS, BillingTexts::receipt(*bought));
    step();
    EXPECT_EQ(last(BillingEvent::ConsumeSucceeded), R"({"productId":"com.lumivane.slots.101"})");
    // The same receipt fails the second time because the first consume ended the ownership.
    second->consume(CHIPS, BillingTexts::receipt(*bought));
    step();
    EXPECT_TRUE(last(BillingEvent::ConsumeFailed));

    // A fresh store shows that the consumption was saved too, not only remembered by `second`.
    auto third = start();
    third->restore();
    step();
    EXPECT_EQ(last(BillingEvent::RestoreReceived), R"({"purchases":[]})");
    EXPECT_TRUE(buy(*third, 0)) << "once consumed it can be bought again";
}

TEST_F(LocalStoreBillingTest, the_file_grants_only_what_this_store_sold) {
    std::optional<BillingPurchase> bought;
    {
        auto first = start();
        bought = buy(*first, 0);
        ASSERT_TRUE(bought);
    }
    const auto file = folder.path() / "billing" / LocalStoreBilling::PURCHASES_FILE;
    // Two different fakes: `forged` puts a real signature on other data, so the signature fails,
    // while `renamed` keeps data and signature intact but claims product 102 where the signed data
    // says 101. Only comparing the two ids catches the second. Of three entries two are refused,
    // hence the "2" in the report.
    BillingPurchase forged{"com.lumivane.slots.102", R"({"productId":"com.lumivane.slots.102"})", bought->signature};
    BillingPurchase renamed{"com.lumivane.slots.102", bought->signedData, bought->signature};
    writeFile(file, BillingTexts::restore({*bought, forged, renamed}));
    auto store = start();
    // Expected before restore() is called, so the file is checked while the store starts.
    expectOneProblem("2 purchase(s) in the demo store's file were not sold by this store");
    store->restore();
    step();
    EXPECT_EQ(last(BillingEvent::RestoreReceived), BillingTexts::restore({*bought}));
}

TEST_F(LocalStoreBillingTest, an_unreadable_file_is_no_purchases_and_reported) {
    // No store has run yet in this test, so the folder has to be made by hand.
    std::filesystem::create_directories(folder.path() / "billing");
    writeFile(folder.path() / "billing" / LocalStoreBilling::PURCHASES_FILE, "{\"purchases\": [ {\"productId\"");
    auto store = start();
    expectOneProblem("the demo store's purchase file is not a list of purchases; none are restored");
    store->restore();
    step();
    EXPECT_EQ(last(BillingEvent::RestoreReceived), R"({"purchases":[]})");
}

TEST_F(LocalStoreBillingTest, bad_calls_fail_cleanly) {
    // Built without start(), which would already have initialised the store and requested
    // products.
    LocalStoreBilling store(wiring(), {folder.path() / "billing", [this](NativeAlert a) { alerts.show(std::move(a)); },
                                       [] { return NOW_MS; }});
    for (BillingEvent e : ALL_BILLING_EVENTS) {
        store.on(e, [this, e](const std::string& text) { heard.push_back({e, text}); });
    }
    store.buy(CHIPS);
    step();
    EXPECT_EQ(last(BillingEvent::PurchaseFailed), "Billing is not initialised");

    store.init("key", false);
    step();
    store.buy("com.lumivane.slots.999");  // never asked for
    step();
    EXPECT_EQ(last(BillingEvent::PurchaseFailed), "Unable to buy item (response: 4:Item Unavailable)");

    store.consume(CHIPS, "not json");
    step();
    EXPECT_TRUE(last(BillingEvent::ConsumeFailed));
    expectOneProblem("consume was given a receipt that is not a receipt's JSON");

    // No frame passes between the request and the purchases, so a requested id can be bought at
    // once. No button is scripted yet, which keeps the first alert open while the second purchase
    // is refused with response 5.
    store.requestProductDetails({CHIPS}, {});
    store.buy(CHIPS);
    store.buy(CHIPS);  // while the first is still asking
    step();
    EXPECT_EQ(last(BillingEvent::PurchaseFailed), "Unable to buy item (response: 5:A purchase is under way)");
    // The refusal left the first purchase alone: its alert can still be answered, here with
    // Cancel.
    presenter.press(1);
    step();
    EXPECT_EQ(last(BillingEvent::PurchaseFailed), "RESULT_USER_CANCELED");
}

TEST_F(LocalStoreBillingTest, a_disposed_store_ignores_its_alert) {
    auto store = start();
    store->buy(CHIPS);
    store->dispose();
    // Presses Buy on an alert that was opened before dispose; the late answer must neither raise
    // an event nor grant the product.
    presenter.press(0);
    step();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(store->owned().empty());
}

TEST_F(LocalStoreBillingTest, without_a_store_billing_is_unsupported_and_every_call_fails_on_the_next_frame) {
    DesktopStoreBilling none(wiring());
    EXPECT_FALSE(none.isSupported());
    for (BillingEvent e : ALL_BILLING_EVENTS) {
        none.on(e, [this, e](const std::string& text) { heard.push_back({e, text}); });
    }
    none.init("key", false);
    none.requestProductDetails({CHIPS}, {});
    none.buy(CHIPS);
    none.restore();
    none.consume(CHIPS, "{}");
    // Nothing may be raised inside the calls themselves. One frame then brings all five failures
    // in the order of the calls.
    EXPECT_TRUE(heard.empty());
    frames(1);
    std::vector<BillingEvent> events;
    for (const auto& [event, text] : heard) events.push_back(event);
    EXPECT_EQ(events, (std::vector<BillingEvent>{BillingEvent::InitFailed, BillingEvent::ProductDetailsFailed,
                                                 BillingEvent::PurchaseFailed, BillingEvent::RestoreFailed,
                                                 BillingEvent::ConsumeFailed}));
}

}  // namespace
