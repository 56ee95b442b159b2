// The product store over scripted store billing and a scripted game server: the catalogue's
// products, a purchase's road from billing through the server's verification to its
// consumption, the failures, the restores, and that no key, receipt or signature is written
// anywhere.
#include "store/service/GooglePlayProductStoreService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/controller/IStatsController.h"
#include "core/dataModel/PurchaseComplete.h"
#include "core/signals/ActivityIndicatorSignal.h"
#include "core/util/LocUtil.h"
#include "lobby/util/LobbyClasses.h"
#include "platform/native/NativeTestSupport.h"
#include "platform/native/billing/BillingTexts.h"
#include "platform/native/billing/FakeStoreBilling.h"
#include "src/server/support/ServiceTestBed.h"
#include "src/server/support/SessionServiceFakes.h"
#include "src/server/support/SpecStoreFixture.h"
#include "store/util/StoreClasses.h"

using namespace lumi;
using lumi::testing::ServiceTestBed;
using Log = lumi::testing::Log;

namespace {

// The store gets this through readLicenseKey, the start test expects it as INIT's first argument,
// and the secrecy test searches all written text for it. It has to stay distinctive enough not to
// turn up in a log line by chance.
constexpr const char* KEY = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAdemokey";
constexpr const char* SIGNED_101 = R"({"orderId":"GPA.1","productId":"com.lumi.app.101"})";
constexpr const char* SIGNATURE_101 = "c2lnbmF0dXJlLTEwMQ==";

// Takes the spec id alone and builds the store id from it, so "101" becomes "com.lumi.app.101".
// The prefix has to match the applicationId given in make(), or the store could not map the
// purchase back to its package.
BillingPurchase purchaseOf(const std::string& id, const std::string& signedData, const std::string& signature) {
    return BillingPurchase{"com.lumi.app." + id, signedData, signature};
}
const BillingPurchase P101 = purchaseOf("101", SIGNED_101, SIGNATURE_101);
// A second owned purchase, so that one restore can return two and start two verifications.
const BillingPurchase P102 = purchaseOf("102", R"({"orderId":"GPA.2"})", "c2lnLTEwMg==");

// Writes each counter into the same log as the signals and the player updates, so a test can
// compare one list and check the order across all of them.
class Samples : public IStatsController {
public:
    explicit Samples(Log& log) : log_(log) {}
    // The words come out as action, label, category, qualifier, for example "count purchase_info
    // start Payment google". An unset part becomes an empty string but keeps its blank, and the
    // numeric arguments are dropped.
    void event(const Counter& c, double, double, bool, double) override {
        log_.push_back("count " + c.action.value_or("") + " " + c.label.value_or("") + " " +
                       c.category.value_or("") + " " + c.qualifier.value_or(""));
    }
    double elapsedSinceLaunch() const override { return 0; }
    void setStartTime(double) override {}
    double latency() const override { return 0; }

private:
    // Held by reference, so the log must outlive the store that owns this object. The fixture
    // declares log before store, and members are destroyed in reverse order.
    Log& log_;
};

// Keeps one log as a transcript of counters, player updates, the indicator and the store's
// signals. Most tests script billing and server answers first, then act, run some frames and
// compare that transcript.
class GooglePlayProductStoreServiceTest : public lumi::testing::NativeTest {
protected:
    // The classes are registered before the specs are read, because the JSON names its types
    // through _type.
    GooglePlayProductStoreServiceTest() {
        registerLobbyClasses(fixture.registry);
        registerStoreClasses(fixture.registry);
        // Attached here and not in make(), because the indicator outlives each store: attaching it
        // again for every new store would log each event several times. The first value is the
        // on/off flag, the second an object with x and y, which are cut to whole numbers.
        indicator->add([this](const ValueList& v) {
            log.push_back("indicator " + std::string(v.at(0).asBool().value_or(false) ? "on " : "off ") +
                          std::to_string(static_cast<int>(*v.at(1)["x"].asNumber())) + "," +
                          std::to_string(static_cast<int>(*v.at(1)["y"].asNumber())));
        });
        // The catalogues differ on purpose. Catalogue 5 lists 103, which has no package, and
        // carries a deal text for 101. Catalogue 6 lists 102 without displaying it and has no deal
        // texts.
        fixture.specs.initialize(lumi::testing::SpecStoreFixture::json(R"([
            {"_type": "x.ProductStoreSpec", "id": 5, "allProductIds": [101, 102, 103], "displayProductIds": [101, 102],
             "productDealText": {"101": "BEST VALUE"}, "priceTiers": {"1": {"USD": 4.99}}},
            {"_type": "x.ProductStoreSpec", "id": 6, "allProductIds": [101, 102], "displayProductIds": [101],
             "priceTiers": {"1": {"USD": 4.99}}},
            {"_type": "x.PackageSpec", "id": 101, "priceTier": 1, "currency": "CHIPS"},
            {"_type": "x.PackageSpec", "id": 102, "priceTier": 1, "currency": "BANK"}
        ])"));
        make();
    }

    // A new store over new billing, with every record of the last one cleared.
    void make() {
        // The old store goes first, so that anything its destruction writes falls before the
        // records are cleared, and it never lives beside its successor.
        store.reset();
        // A fresh fake also drops the calls and scripted events of the previous one. The requests
        // the bed has counted are not reset here, so a test that calls make() per case must look
        // at the last request and not at a fixed index.
        billing = std::make_shared<FakeStoreBilling>(wiring());
        log.clear();
        bed.errors->reports.clear();
        bed.log->lines.clear();
        ProductStoreCollaborators c;
        c.billing = billing;
        // Aliases an empty shared_ptr, which gives a pointer that owns nothing and never deletes
        // the fixture. That holds only while fixture outlives the store, which the member order
        // ensures.
        c.specs = std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &fixture.specs);
        c.player = players;
        c.stats = std::make_shared<Samples>(log);
        c.activityIndicator = indicator;
        c.applicationId = "com.lumi.app";
        c.readLicenseKey = [] { return std::string(KEY); };
        // These coordinates come back in the log as "indicator on 400,240".
        c.stageCentre = [] { return std::pair<double, double>{400, 240}; };
        c.locale = LocUtil::makeFormatter("en-US");
        store = std::make_unique<GooglePlayProductStoreService>(bed.dependencies(), std::move(c));
        // The signals belong to the store, so these handlers have to be attached anew for every
        // store that make() builds.
        store->productsReadySignal()->add([this](const ValueList&) { log.push_back("productsReady"); });
        // A value that is not a PurchaseComplete shows as "completed -1". The suffix appears only
        // when a transaction id is set, so an expected "completed 101" also checks that there is
        // none.
        store->purchaseCompletedSignal()->add([this](const ValueList& v) {
            auto done = v.at(0).asHost<PurchaseComplete>();
            log.push_back("completed " + std::to_string(done ? done->productId : -1) +
                          (done && done->transactionId ? " with transaction" : ""));
        });
        store->purchaseCanceledSignal()->add([this](const ValueList&) { log.push_back("canceled"); });
    }

    // Frames of billing's pump, the network, the timers and the delayed calls.
    void run(int n = 4) {
        // A purchase passes through several stages (event, timers, request, answer, consumption),
        // each of which may need a further frame. Four are enough for the shorter flows; tests
        // that go through a restore ask for six.
        for (int i = 0; i < n; ++i) {
            frames(1);
            bed.frame();
        }
    }
    // The store started on catalogue 5 with the products of the details (store ids) ready.
    void ready(const std::vector<std::string>& details = {"com.lumi.app.101", "com.lumi.app.102"}) {
        // Both events are scripted before start(), as start() calls billing's init at once.
        billing->script(FakeStoreBilling::INIT, BillingEvent::InitSucceeded);
        billing->script(FakeStoreBilling::REQUEST_PRODUCT_DETAILS, BillingEvent::ProductDetailsReceived,
                        BillingTexts::details(details));
        store->start(5);
        run();
        // Drops the "productsReady" of this start, so that a test's expected log begins with its
        // own action. Error reports and console lines are left alone.
        log.clear();
    }
    // A purchase of the product that billing reports as made, up to the verification sent.
    void bought(const BillingPurchase& purchase, int32_t specId = 101) {
        // The purchase and the spec id are passed separately and are not checked against each
        // other: another purchase than P101 needs its own specId too.
        billing->script(FakeStoreBilling::BUY, BillingEvent::PurchaseSucceeded, BillingTexts::purchase(purchase));
        store->makePurchase(specId, 1);
        run();
    }
    std::string form(std::size_t i) const { return bed.sentBody(i); }
    // Joins the arguments of each call, so an init with the key and false reads as the key
    // followed by " | false". The separator is added only once something has been written, so
    // empty leading arguments leave no trace.
    std::vector<std::string> calls(std::string_view name) const {
        std::vector<std::string> out;
        for (const NativeCall& c : billing->calls().all(name)) {
            std::string joined;
            for (const std::string& a : c.args) joined += (joined.empty() ? "" : " | ") + a;
            out.push_back(joined);
        }
        return out;
    }
    std::size_t errorLines() const {
        // rfind with position 0 can match only at the start of the line, so a line that merely
        // contains the word further on is not counted.
        return static_cast<std::size_t>(std::count_if(bed.log->lines.begin(), bed.log->lines.end(),
                                                      [](const std::string& l) { return l.rfind("ERROR ", 0) == 0; }));
    }
    std::vector<std::string> reportNames() const {
        std::vector<std::string> out;
        for (const auto& r : bed.errors->reports) out.push_back(r.name);
        return out;
    }

    ServiceTestBed bed;
    lumi::testing::SpecStoreFixture fixture;
    // Declared before players, whose initialiser uses it, and before the store, whose handlers and
    // stats write to it.
    Log log;
    std::shared_ptr<lumi::testing::FakePlayers> players = std::make_shared<lumi::testing::FakePlayers>(log);
    std::shared_ptr<ActivityIndicatorSignal> indicator = std::make_shared<ActivityIndicatorSignal>();
    // Shared with the store, so that a test can go on scripting events and reading the calls after
    // the store has been built.
    std::shared_ptr<FakeStoreBilling> billing;
    std::unique_ptr<GooglePlayProductStoreService> store;
};

}  // namespace

TEST_F(GooglePlayProductStoreServiceTest, signals_are_named_and_the_gift_operations_do_nothing) {
    EXPECT_EQ(store->productsReadySignal()->name(), "GooglePlayProductStoreService_productsReady");
    EXPECT_EQ(store->purchaseCompletedSignal()->name(), "GooglePlayProductStoreService_purchaseComplete");
    EXPECT_EQ(store->purchaseCanceledSignal()->name(), "GooglePlayProductStoreService_purchaseCanceled");
    EXPECT_TRUE(store->available());
    store->redeemGiftCard();
    store->makeGiftPurchase(101, 1, "friend");
    EXPECT_EQ(store->fixupProductId(101), "com.lumi.app.101");
    EXPECT_EQ(store->stripProductId("com.lumi.app.101"), "101");
    // Neither the gift operations nor the id conversions may reach billing, and the empty log
    // shows that they raise no signal and count nothing.
    EXPECT_TRUE(billing->calls().calls().empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(GooglePlayProductStoreServiceTest, without_billing_support_nothing_is_ever_ready_or_asked) {
    billing->setSupported(false);
    store->start(5);
    store->checkPendingPurchases();
    run();
    EXPECT_FALSE(store->productsReady());
    // The request to restore is remembered but never carried out, since it waits for products that
    // do not become ready.
    EXPECT_TRUE(store->restorePending());
    EXPECT_TRUE(billing->calls().calls().empty());
    EXPECT_EQ(bed.sentCount(), 0u);
}

TEST_F(GooglePlayProductStoreServiceTest, start_initialises_with_the_key_and_lists_the_products_billing_and_the_data_know) {
    billing->script(FakeStoreBilling::INIT, BillingEvent::InitSucceeded);
    billing->script(FakeStoreBilling::REQUEST_PRODUCT_DETAILS, BillingEvent::ProductDetailsReceived,
                    BillingTexts::details({"com.lumi.app.101", "com.lumi.app.103"}));
    store->start(5);
    // Checked before any frame has run: the call to billing is made inside start(), while its
    // result arrives later as an event.
    EXPECT_EQ(calls(FakeStoreBilling::INIT), (std::vector<std::string>{std::string(KEY) + " | false"}));
    run();
    ASSERT_EQ(calls(FakeStoreBilling::REQUEST_PRODUCT_DETAILS).size(), 1u);
    // All ids of the catalogue are asked for, 103 included. Products without a package are dropped
    // only when the list is built from the answer.
    EXPECT_EQ(calls(FakeStoreBilling::REQUEST_PRODUCT_DETAILS)[0],
              R"(["com.lumi.app.101","com.lumi.app.102","com.lumi.app.103"] | [])");
    EXPECT_TRUE(store->productsReady());
    EXPECT_EQ(log, (Log{"productsReady"}));

    // 102 was not returned, 103 has no package.
    const auto products = store->getProductsList();
    ASSERT_EQ(products.size(), 1u);
    const ProductInfo& p = products.at(101);
    EXPECT_EQ(p.itemType, "CHIPS");
    EXPECT_EQ(p.rawPrice, 4.99);
    // Package 101 has priceTier 1, and tier 1 of catalogue 5 holds 4.99 for USD.
    EXPECT_EQ(p.rawPriceUSD, 4.99);
    EXPECT_EQ(p.price, "USD 4.99");
    EXPECT_EQ(p.dealBanner, std::optional<std::string>("BEST VALUE"));
    EXPECT_EQ(p.specId, 101);
    EXPECT_TRUE(p.display);
    EXPECT_FALSE(store->getProduct(102));
    EXPECT_TRUE(store->getProduct(101));

    // A later start (of another catalogue): not ready again, no handler twice (one details
    // request per init).
    billing->script(FakeStoreBilling::INIT, BillingEvent::InitSucceeded);
    billing->script(FakeStoreBilling::REQUEST_PRODUCT_DETAILS, BillingEvent::ProductDetailsReceived,
                    BillingTexts::details({"com.lumi.app.101", "com.lumi.app.102"}));
    store->start(6);
    // start() withdraws the readiness at once, before billing has answered, so the old catalogue
    // does not count as ready while the new one loads.
    EXPECT_FALSE(store->productsReady());
    run();
    EXPECT_EQ(calls(FakeStoreBilling::REQUEST_PRODUCT_DETAILS).size(), 2u);
    // The log has not been cleared since the first start, so two entries mean one announcement per
    // start. A handler attached twice would add a third.
    EXPECT_EQ(log, (Log{"productsReady", "productsReady"}));
    // 102 is in allProductIds of catalogue 6 but not in its displayProductIds: it is still listed,
    // with display false.
    EXPECT_FALSE(store->getProductsList().at(102).display) << "outside the displayed ids";
    EXPECT_EQ(store->getProductsList().at(102).dealBanner, std::nullopt);
}

TEST_F(GooglePlayProductStoreServiceTest, failures_of_billing_start_details_and_an_unknown_catalogue_leave_the_store_not_ready) {
    billing->script(FakeStoreBilling::INIT, BillingEvent::InitFailed, "no billing");
    store->start(5);
    run();
    EXPECT_FALSE(store->productsReady());
    // The console lines are not cleared between the steps of this test, so the counts grow: one
    // after the failed init, two after the failed details.
    EXPECT_EQ(errorLines(), 1u);

    billing->script(FakeStoreBilling::INIT, BillingEvent::InitSucceeded);
    billing->script(FakeStoreBilling::REQUEST_PRODUCT_DETAILS, BillingEvent::ProductDetailsFailed, "offline");
    store->start(5);
    run();
    EXPECT_FALSE(store->productsReady());
    EXPECT_EQ(errorLines(), 2u);

    // A catalogue the data lacks: reported with its id, billing not started again.
    store->start(77);
    store->checkPendingPurchases();
    run();
    EXPECT_FALSE(store->productsReady());
    EXPECT_TRUE(store->restorePending());
    // The two inits are those of the earlier starts; the start on 77 added none.
    EXPECT_EQ(calls(FakeStoreBilling::INIT).size(), 2u);
    // The two billing failures went to the console alone, so the unknown catalogue is the first
    // entry among the error reports.
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_EQ(bed.errors->reports[0].details["productStoreSpecId"].asNumber(), 77);

    // Product details that do not decode: reported, still not ready.
    billing->script(FakeStoreBilling::INIT, BillingEvent::InitSucceeded);
    // Valid JSON of the wrong shape: details is a number. This covers the decoding, not the JSON
    // parser.
    billing->script(FakeStoreBilling::REQUEST_PRODUCT_DETAILS, BillingEvent::ProductDetailsReceived, "{\"details\": 3}");
    store->start(5);
    run();
    EXPECT_FALSE(store->productsReady());
    EXPECT_EQ(bed.errors->reports.size(), 2u);
    takeProblems();  // the fake's own complaint about the malformed text
}

TEST_F(GooglePlayProductStoreServiceTest, a_restore_asked_before_the_products_runs_once_before_they_are_announced) {
    billing->script(FakeStoreBilling::INIT, BillingEvent::InitSucceeded);
    billing->script(FakeStoreBilling::REQUEST_PRODUCT_DETAILS, BillingEvent::ProductDetailsReceived,
                    BillingTexts::details({"com.lumi.app.101"}));
    billing->script(FakeStoreBilling::RESTORE, BillingEvent::RestoreReceived, BillingTexts::restore({}));
    store->start(5);
    store->checkPendingPurchases();
    EXPECT_TRUE(store->restorePending());
    // Added after the fixture's own handler, so its line comes second. Reading the call count
    // inside the handler shows that the restore had already been asked for when the products were
    // announced.
    store->productsReadySignal()->add([this](const ValueList&) {
        log.push_back("restores at the announcement: " + std::to_string(billing->calls().count(FakeStoreBilling::RESTORE)));
    });
    run();
    EXPECT_EQ(log, (Log{"productsReady", "restores at the announcement: 1"}));
    EXPECT_FALSE(store->restorePending());
    billing->script(FakeStoreBilling::RESTORE, BillingEvent::RestoreReceived, BillingTexts::restore({}));
    store->checkPendingPurchases();
    // No frame has run since checkPendingPurchases(), so the restore was called directly and not
    // put off.
    EXPECT_EQ(billing->calls().count(FakeStoreBilling::RESTORE), 2u) << "ready: at once";
    run();
}

TEST_F(GooglePlayProductStoreServiceTest, a_purchase_is_verified_consumed_and_completed_with_updates_left_paused) {
    ready();
    // The server's answer and the consumption are scripted before the purchase starts, ready for
    // when the flow reaches them.
    bed.answerJson(R"({"status": "OK", "productsPurchased": {"101": {"chips": 1000}}})");
    billing->script(FakeStoreBilling::CONSUME, BillingEvent::ConsumeSucceeded, BillingTexts::consumption("com.lumi.app.101"));
    billing->script(FakeStoreBilling::BUY, BillingEvent::PurchaseSucceeded, BillingTexts::purchase(P101));
    store->makePurchase(101, 1);
    EXPECT_TRUE(store->playerIsCurrentlyPurchasing());
    EXPECT_EQ(calls(FakeStoreBilling::BUY), (std::vector<std::string>{"com.lumi.app.101"}));
    // Both lines are written inside makePurchase(), before billing has reported anything: player
    // updates are paused from the first moment of the purchase.
    EXPECT_EQ(log, (Log{"count purchase_info start Payment google", "disablePlayerUpdate on"}));
    // A single frame instead of run(), so that the two zero-delay timers that follow can be
    // stepped one at a time.
    frames(1);  // the purchase event
    EXPECT_TRUE(store->receipts().empty()) << "kept on a zero-delay timer, after the handler";
    bed.timers->poll();
    // Receipts are keyed by the bare id "101", without the application prefix that billing uses.
    EXPECT_EQ(store->receipts().at("101"), BillingTexts::receipt(P101));
    EXPECT_EQ(bed.sentCount(), 0u) << "verified on a second zero-delay timer";
    bed.timers->poll();
    ASSERT_EQ(bed.sentCount(), 1u);
    EXPECT_NE(bed.sentUrl(0).find("common/confirmGooglePlayPurchase"), std::string::npos);
    const std::string sent = form(0);
    EXPECT_NE(sent.find("productId=101"), std::string::npos) << sent;
    EXPECT_NE(sent.find("signature="), std::string::npos) << sent;
    EXPECT_NE(sent.find("json="), std::string::npos) << sent;
    run();
    // "completed 101" comes last because completion waits for billing to confirm the consumption.
    // No "disablePlayerUpdate off" appears anywhere.
    EXPECT_EQ(log, (Log{"count purchase_info start Payment google", "disablePlayerUpdate on",
                                 "count purchase_info finish Payment google", "count verify start Payment google",
                                 "indicator on 400,240", "count verify finish Payment google", "completed 101"}));
    // Billing is given the store id together with the whole receipt, after which the store drops
    // its own copy.
    EXPECT_EQ(calls(FakeStoreBilling::CONSUME), (std::vector<std::string>{"com.lumi.app.101 | " + BillingTexts::receipt(P101)}));
    EXPECT_TRUE(store->receipts().empty());
    EXPECT_FALSE(store->playerIsCurrentlyPurchasing());
    EXPECT_TRUE(players->disabled) << "the purchase view resumes the updates";
    EXPECT_TRUE(bed.errors->reports.empty());
}

// The purchases come back by a restore of two, each verified on its own timer: the second
// verification replaces the first, and its answer decides.
TEST_F(GooglePlayProductStoreServiceTest, verification_answers_consume_complete_or_cancel_by_their_lists) {
    struct Case {
        const char* name;
        const char* answer;
        std::vector<std::string> consumed;  // spec ids
        Log tail;                  // after the last verification's start
        bool reported;
    };
    // The two lists lead to the same end: ids under productsPurchased with OK, or under
    // transactionsCompleted with a refusal, are consumed and completed. With two held receipts the
    // finish is counted first and the completions follow the consumptions. For 103 no receipt is
    // held, so there is nothing to consume and "completed 103" comes before the finish.
    const std::vector<Case> cases{
        {"no status", R"({"message": "x"})", {}, {}, false},
        {"OK with two", R"({"status": "OK", "productsPurchased": {"101": 1, "102": 1}})", {"101", "102"},
         {"count verify finish Payment google", "completed 101", "completed 102"}, false},
        {"OK for a purchase held nowhere", R"({"status": "OK", "productsPurchased": {"103": 1}})", {},
         {"completed 103", "count verify finish Payment google"}, false},
        {"refused, with completed", R"({"status": "FAIL", "transactionsCompleted": ["101"]})", {"101"},
         {"count verify error Payment google", "completed 101"}, false},
        {"refused", R"({"status": "FAIL"})", {},
         {"count verify error Payment google", "disablePlayerUpdate off", "canceled"}, true},
        // Nothing granted and nothing refused: ended as a refusal, the purchases kept owned.
        {"OK without a list", R"({"status": "OK"})", {},
         {"count verify error Payment google", "disablePlayerUpdate off", "canceled"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        ready();
        // Billing never answers this purchase, so it stays open until a verification answer ends
        // it, which is what the last check of the loop looks at.
        billing->scriptNever(FakeStoreBilling::BUY);
        store->makePurchase(101, 1);
        billing->script(FakeStoreBilling::RESTORE, BillingEvent::RestoreReceived, BillingTexts::restore({P101, P102}));
        for (const std::string& id : c.consumed) {
            billing->script(FakeStoreBilling::CONSUME, BillingEvent::ConsumeSucceeded, BillingTexts::consumption("com.lumi.app." + id));
        }
        // The answers are used in order: the first verification gets none, and the second gets the
        // answer of the case.
        bed.answerNever();
        bed.answerJson(c.answer);
        store->checkPendingPurchases();
        run(6);
        ASSERT_EQ(bed.sentCount() >= 2, true);
        EXPECT_NE(form(bed.sentCount() - 1).find("productId=102"), std::string::npos) << "the second replaced the first";
        // Searches from the back for the last indicator line. The base() of that reverse iterator
        // points just behind the line found, so the range up to the end holds exactly what
        // followed the last verification's start.
        const auto verify = std::find(log.rbegin(), log.rend(), "indicator on 400,240");
        ASSERT_NE(verify, log.rend());
        EXPECT_EQ(Log(verify.base(), log.end()), c.tail);
        std::vector<std::string> consumed;
        // Keeps only the store id before the separator; the receipt behind it is not compared
        // here.
        for (const std::string& call : calls(FakeStoreBilling::CONSUME)) consumed.push_back(call.substr(0, call.find(" | ")));
        std::vector<std::string> expected;
        for (const std::string& id : c.consumed) expected.push_back("com.lumi.app." + id);
        EXPECT_EQ(consumed, expected);
        EXPECT_EQ(reportNames(), c.reported ? std::vector<std::string>{"GooglePlayProductStoreService.handleLoadComplete()"}
                                            : std::vector<std::string>{});
        if (c.reported) {
            EXPECT_EQ(bed.errors->reports[0].message, "");
            EXPECT_EQ(bed.errors->reports[0].stackTrace, "");
            EXPECT_EQ(store->receipts().size(), 2u) << "both stay owned";
        }
        // The case without a status is the one with an empty tail: no finish or error is counted,
        // no signal is raised and the purchase stays open.
        EXPECT_EQ(store->playerIsCurrentlyPurchasing(), c.tail.empty()) << "only an answer without status leaves it open";
    }
}

TEST_F(GooglePlayProductStoreServiceTest, a_failed_purchase_resumes_updates_and_ends_by_its_text) {
    struct Case {
        std::string text;
        Log log;
        std::vector<std::string> reports;
    };
    // A cancellation by the user is counted as cancelled and not reported. Any other text, here
    // "E", is counted as an error and reported with the text in the report's name. Both end in
    // "canceled" with the updates resumed.
    const std::vector<Case> cases{
        {"RESULT_USER_CANCELED", {"disablePlayerUpdate off", "count purchase_info cancelled Payment google", "canceled"}, {}},
        {"E", {"disablePlayerUpdate off", "count purchase_info error Payment google", "canceled"},
         {"GooglePlayProductStoreService.onPurchaseError(E)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        make();
        ready();
        billing->script(FakeStoreBilling::BUY, BillingEvent::PurchaseFailed, c.text);
        store->makePurchase(101, 1);
        // Removes the start counter and the paused update, which makePurchase() has already
        // written, so each expected log holds only the reaction to the failure.
        log.clear();
        run();
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(reportNames(), c.reports);
        EXPECT_FALSE(store->playerIsCurrentlyPurchasing());
        EXPECT_EQ(bed.sentCount(), 0u);
    }
}

TEST_F(GooglePlayProductStoreServiceTest, buying_an_owned_product_restores_verifies_and_completes_it) {
    ready();
    // Billing reports this as a failed purchase, yet it must not end as one: the log below has no
    // error counter and no "canceled", as the store turns to a restore instead.
    billing->script(FakeStoreBilling::BUY, BillingEvent::PurchaseFailed, "Unable to buy item (response: 7:Item Already Owned)");
    billing->script(FakeStoreBilling::RESTORE, BillingEvent::RestoreReceived, BillingTexts::restore({P101}));
    billing->script(FakeStoreBilling::CONSUME, BillingEvent::ConsumeSucceeded, BillingTexts::consumption("com.lumi.app.101"));
    bed.answerJson(R"({"status": "OK", "productsPurchased": {"101": 1}})");
    store->makePurchase(101, 1);
    run(6);
    // Unlike in a fresh purchase, the updates are resumed before the verification starts, because
    // the failure handling comes first.
    EXPECT_EQ(log, (Log{"count purchase_info start Payment google", "disablePlayerUpdate on",
                                 "disablePlayerUpdate off", "count verify start Payment google", "indicator on 400,240",
                                 "count verify finish Payment google", "completed 101"}));
    EXPECT_TRUE(bed.errors->reports.empty());
}

TEST_F(GooglePlayProductStoreServiceTest, billing_failures_are_one_console_line_and_unreadable_texts_are_their_kinds_failure) {
    ready();
    // A consumption that fails keeps the receipt; so does one whose report cannot be read.
    for (const char* consumed : {"", "not json"}) {
        SCOPED_TRACE(consumed);
        bed.log->lines.clear();
        bed.errors->reports.clear();
        billing->script(FakeStoreBilling::RESTORE, BillingEvent::RestoreReceived, BillingTexts::restore({P101}));
        if (*consumed) {
            billing->script(FakeStoreBilling::CONSUME, BillingEvent::ConsumeSucceeded, consumed);
        } else {
            billing->script(FakeStoreBilling::CONSUME, BillingEvent::ConsumeFailed, "Unable to consume item (response: 8:Item Not Owned)");
        }
        bed.answerJson(R"({"status": "OK", "productsPurchased": {"101": 1}})");
        store->checkPendingPurchases();
        log.clear();
        run(6);
        // The receipt has to survive, since without it the store could not try the consumption
        // again.
        EXPECT_EQ(store->receipts().count("101"), 1u);
        EXPECT_EQ(std::count(log.begin(), log.end(), "completed 101"), 0);
        // The sum accepts either form of notice, a console line or an error report, but exactly
        // one of them for each failure.
        EXPECT_EQ(errorLines() + bed.errors->reports.size(), 1u);
        takeProblems();
    }
    // Restore and details failures: a line each.
    bed.log->lines.clear();
    billing->script(FakeStoreBilling::RESTORE, BillingEvent::RestoreFailed, "offline");
    store->checkPendingPurchases();
    run();
    EXPECT_EQ(errorLines(), 1u);

    // A purchase billing reports in a text that cannot be read: a failed purchase, owned still.
    log.clear();
    bed.errors->reports.clear();
    // The event says success, but productId is a number, so no purchase can be read from it. The
    // store then takes the same path as for a failed purchase.
    billing->script(FakeStoreBilling::BUY, BillingEvent::PurchaseSucceeded, R"({"productId": 7})");
    store->makePurchase(101, 1);
    run();
    EXPECT_EQ(reportNames(), (std::vector<std::string>{"GooglePlayProductStoreService.onPurchaseError(unreadable purchase)"}));
    EXPECT_EQ(log.back(), "canceled");
    EXPECT_FALSE(store->playerIsCurrentlyPurchasing());
    takeProblems();
}

TEST_F(GooglePlayProductStoreServiceTest, a_new_session_clears_a_purchase_left_open) {
    ready();
    billing->script(FakeStoreBilling::BUY, BillingEvent::PurchaseSucceeded, BillingTexts::purchase(P101));
    // The confirmation is set to fail in transport, so no verdict of the server closes the
    // purchase.
    bed.answerTransportError();
    store->makePurchase(101, 1);
    // The same three steps as in the full purchase: the event, the timer that keeps the receipt
    // and the timer that sends the verification.
    frames(1);
    bed.timers->poll();
    bed.timers->poll();
    EXPECT_TRUE(store->playerIsCurrentlyPurchasing());
    ready();
    EXPECT_FALSE(store->playerIsCurrentlyPurchasing());
}

TEST_F(GooglePlayProductStoreServiceTest, no_key_receipt_or_signature_is_logged_traced_or_reported) {
    ready();
    billing->script(FakeStoreBilling::BUY, BillingEvent::PurchaseFailed, "E");
    store->makePurchase(101, 1);
    run();
    bought(P101);
    bed.answerJson(R"({"status": "FAIL"})");
    run();
    billing->script(FakeStoreBilling::RESTORE, BillingEvent::RestoreReceived, BillingTexts::restore({P101}));
    billing->script(FakeStoreBilling::CONSUME, BillingEvent::ConsumeFailed, "Unable to consume item");
    bed.answerJson(R"({"status": "OK", "productsPurchased": {"101": 1}})");
    store->checkPendingPurchases();
    run(6);
    // Makes sure that something was reported, so the search below cannot pass merely because the
    // reports are empty.
    ASSERT_FALSE(bed.errors->reports.empty());
    // Gathers the three places where text can end up: console lines, trace lines and error reports
    // with their details written out as JSON.
    std::vector<std::string> written = bed.log->lines;
    for (const std::string& line : bed.trace.lines()) written.push_back(line);
    for (const auto& r : bed.errors->reports) written.push_back(r.name + " " + r.message + " " + json::write(r.details));
    // "GPA.1" is the order id inside the signed data. Searching for this short piece finds the
    // receipt even where its quotes have been escaped.
    for (const std::string& secret : {std::string(KEY), std::string(SIGNATURE_101), std::string("GPA.1")}) {
        for (const std::string& line : written) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

// The code stands where a symbol would, followed by exactly one blank, whatever space the
// locale puts there.
TEST_F(GooglePlayProductStoreServiceTest, a_price_names_usd_followed_by_one_blank_in_every_locale) {
    for (const char* locale : {"en-US", "de-DE", "fr-FR", "ja-JP", "hi-IN"}) {
        // Only the locale is set, so formatting a price must not depend on billing, specs or any
        // other collaborator.
        ProductStoreCollaborators c;
        c.locale = LocUtil::makeFormatter(locale);
        GooglePlayProductStoreService priced(bed.dependencies(), std::move(c));
        const std::string text = priced.getPriceString(1234.5);
        const std::size_t code = text.find("USD");
        ASSERT_NE(code, std::string::npos) << locale << ": " << text;
        EXPECT_EQ(text.substr(code, 4), "USD ") << locale << ": " << text;
        // Where the code ends the text, code + 4 equals its length and substr returns an empty
        // string, so the checks hold for locales that put the currency last as well.
        EXPECT_NE(text.substr(code + 4, 1), " ") << locale << ": " << text;
        // The UTF-8 bytes of the no-break space, two of them, hence the length 2. The next check
        // does the same for the narrow no-break space, which takes three.
        EXPECT_NE(text.substr(code + 4, 2), "\xC2\xA0") << locale << ": " << text;
        EXPECT_NE(text.substr(code + 4, 3), "\xE2\x80\xAF") << locale << ": " << text;
    }
}
