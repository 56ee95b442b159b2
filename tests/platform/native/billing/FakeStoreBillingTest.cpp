/*
 * Tests the scripted store billing fake that other tests lean on. A test queues an answer for a
 * call, makes the call and steps frames; the answer then reaches the handler of its event with its
 * text unchanged. Calls are recorded with their arguments at once, while answers wait in the pump.
 * Calls without a script, events raised before init, malformed JSON and calls after dispose end up
 * as reported problems, which the test has to take.
 */
#include "platform/native/billing/FakeStoreBilling.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/native/billing/BillingTexts.h"
#include "platform/native/NativeTestSupport.h"

using namespace lumi;

namespace {

class FakeStoreBillingTest : public lumi::testing::NativeTest {
protected:
    // Listens to every billing event, so an answer sent under the wrong event shows up in heard
    // instead of going unnoticed. An entry is the event name, a space and the text; an empty text
    // leaves the trailing space, as in "init:succeeded ".
    void SetUp() override {
        for (BillingEvent e : ALL_BILLING_EVENTS) {
            billing.on(e, [this, e](const std::string& text) { heard.push_back(std::string(billingEventName(e)) + " " + text); });
        }
    }

    // Built from the base class's pump, which exists by then because base members are constructed
    // first. The frames helper drives that same pump.
    FakeStoreBilling billing{wiring()};
    std::vector<std::string> heard;
};

// Two purchases that differ in product, order and signature, so a restore of both shows whether
// either was lost or mixed up. The signed data is JSON kept as plain text, the form in which it is
// passed on.
const BillingPurchase CHIPS{"com.lumivane.slots.101", R"({"orderId":"A1","productId":"com.lumivane.slots.101"})", "c2lnMQ=="};
const BillingPurchase GOLD{"com.lumivane.slots.102", R"({"orderId":"A2","productId":"com.lumivane.slots.102"})", "c2lnMg=="};

// One row of the answer table: the call to make, the event and text scripted as its answer, and
// the entry that heard must then hold.
struct ScriptCase {
    const char* name;
    std::string_view call;
    BillingEvent event;
    std::string text;
    std::string expected;  // what the handler hears
};

TEST_F(FakeStoreBillingTest, each_scripted_answer_reaches_its_handler_with_its_text_on_a_later_frame) {
    const std::vector<ScriptCase> cases = {
        {"init", FakeStoreBilling::INIT, BillingEvent::InitSucceeded, "", "init:succeeded "},
        {"init failed", FakeStoreBilling::INIT, BillingEvent::InitFailed, "no store", "init:failed no store"},
        {"details", FakeStoreBilling::REQUEST_PRODUCT_DETAILS, BillingEvent::ProductDetailsReceived,
         R"({"details":[{"productId":"com.lumivane.slots.101"}]})",
         R"(productDetails:received {"details":[{"productId":"com.lumivane.slots.101"}]})"},
        {"details failed", FakeStoreBilling::REQUEST_PRODUCT_DETAILS, BillingEvent::ProductDetailsFailed, "offline",
         "productDetails:failed offline"},
        {"purchase", FakeStoreBilling::BUY, BillingEvent::PurchaseSucceeded, BillingTexts::purchase(CHIPS),
         "purchase:succeeded " + BillingTexts::purchase(CHIPS)},
        {"cancelled", FakeStoreBilling::BUY, BillingEvent::PurchaseFailed, "RESULT_USER_CANCELED",
         "purchase:failed RESULT_USER_CANCELED"},
        {"already owned", FakeStoreBilling::BUY, BillingEvent::PurchaseFailed,
         "Unable to buy item (response: 7:Item Already Owned)",
         "purchase:failed Unable to buy item (response: 7:Item Already Owned)"},
        {"consumed", FakeStoreBilling::CONSUME, BillingEvent::ConsumeSucceeded, R"({"productId":"com.lumivane.slots.101"})",
         R"(consume:succeeded {"productId":"com.lumivane.slots.101"})"},
        {"consume failed", FakeStoreBilling::CONSUME, BillingEvent::ConsumeFailed, "not owned",
         "consume:failed not owned"},
        {"restore of two", FakeStoreBilling::RESTORE, BillingEvent::RestoreReceived, BillingTexts::restore({CHIPS, GOLD}),
         "restore:received " + BillingTexts::restore({CHIPS, GOLD})},
        {"restore failed", FakeStoreBilling::RESTORE, BillingEvent::RestoreFailed, "offline", "restore:failed offline"},
    };
    // One fake serves all the rows, so each row has to use up its own script, and heard is cleared
    // to keep answers from earlier rows out.
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // With a delay of 2, the first frame must bring nothing and the second the answer, which
        // the two checks below tell apart.
        billing.script(c.call, c.event, c.text, Timing::after(2));
        // Exactly one of these branches runs for a row. A row with a call not listed here would
        // make no call at all and fail at the last check with heard empty.
        if (c.call == FakeStoreBilling::INIT) billing.init("KEY", false);
        if (c.call == FakeStoreBilling::REQUEST_PRODUCT_DETAILS) billing.requestProductDetails({"com.lumivane.slots.101"}, {});
        if (c.call == FakeStoreBilling::BUY) billing.buy("com.lumivane.slots.101");
        if (c.call == FakeStoreBilling::CONSUME) billing.consume("com.lumivane.slots.101", BillingTexts::receipt(CHIPS));
        if (c.call == FakeStoreBilling::RESTORE) billing.restore();
        frames(1);
        EXPECT_TRUE(heard.empty());
        frames(1);
        EXPECT_EQ(heard, std::vector<std::string>{c.expected});
    }
}

TEST_F(FakeStoreBillingTest, the_record_holds_every_call_with_its_arguments) {
    // Scripted so that the calls are not reported as unscripted; the answers themselves do not
    // matter, and no frame is run to deliver them. The record is thus shown to be written at the
    // time of the call.
    billing.script(FakeStoreBilling::INIT, BillingEvent::InitSucceeded);
    billing.script(FakeStoreBilling::REQUEST_PRODUCT_DETAILS, BillingEvent::ProductDetailsFailed);
    billing.script(FakeStoreBilling::CONSUME, BillingEvent::ConsumeFailed);
    billing.init("MIIBIjANBgkq", false);
    billing.requestProductDetails({"com.lumivane.slots.101", "com.lumivane.slots.102"}, {});
    billing.consume("com.lumivane.slots.101", BillingTexts::receipt(CHIPS));
    ASSERT_EQ(billing.calls().calls().size(), 3u);
    EXPECT_EQ(billing.calls().last("init")->args, (std::vector<std::string>{"MIIBIjANBgkq", "false"}));
    // Lists are recorded as JSON text, so the empty second list appears as "[]" and not as an
    // empty string.
    EXPECT_EQ(billing.calls().last("requestProductDetails")->args,
              (std::vector<std::string>{R"(["com.lumivane.slots.101","com.lumivane.slots.102"])", "[]"}));
    // The signed data is a string within the receipt's JSON, which is why its inner quotes are
    // escaped in the record.
    EXPECT_EQ(billing.calls().last("consume")->args,
              (std::vector<std::string>{"com.lumivane.slots.101",
                                        R"({"signedData":"{\"orderId\":\"A1\",\"productId\":\"com.lumivane.slots.101\"}","signature":"c2lnMQ=="})"}));
}

TEST_F(FakeStoreBillingTest, an_unscripted_call_is_reported_by_name_and_a_never_answer_never_comes) {
    billing.buy("com.lumivane.slots.101");
    expectOneProblem("billing: unscripted call buy");
    // scriptNever differs from having no script: the call is accepted without a problem, and even
    // fifty frames bring no answer.
    billing.scriptNever(FakeStoreBilling::RESTORE);
    billing.restore();
    frames(50);
    EXPECT_TRUE(heard.empty());
}

TEST_F(FakeStoreBillingTest, raised_events_need_init_and_malformed_json_is_reported_but_delivered) {
    billing.raiseLater(BillingEvent::PurchaseSucceeded, BillingTexts::purchase(CHIPS));
    frames(1);
    EXPECT_TRUE(heard.empty());
    expectOneProblem("\"purchase:succeeded\" raised before init; dropped");

    billing.script(FakeStoreBilling::INIT, BillingEvent::InitSucceeded);
    billing.init("KEY", false);
    // Due on the second frame, after the answer to init, so both arrive within the two frames and
    // in that order. The cut-off text is passed on as it is, with the problem reported beside it.
    billing.raiseLater(BillingEvent::RestoreReceived, "{\"purchases\": [", 2);
    frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"init:succeeded ", "restore:received {\"purchases\": ["}));
    expectOneProblem("malformed JSON in the data of \"restore:received\"");
}

TEST_F(FakeStoreBillingTest, dispose_drops_queued_answers_and_later_calls_are_reported) {
    billing.script(FakeStoreBilling::INIT, BillingEvent::InitSucceeded);
    billing.init("KEY", false);
    // The answer to init is still waiting in the pump here, as no frame has run since the call.
    // Dispose has to cancel it, or the handler would hear from a service already ended.
    billing.dispose();
    frames(2);
    EXPECT_TRUE(heard.empty());
    billing.buy("com.lumivane.slots.101");
    expectOneProblem("billing: buy called after dispose");
    // A call refused after dispose is reported but not added to the record.
    EXPECT_EQ(billing.calls().count("buy"), 0u);
}

}  // namespace
