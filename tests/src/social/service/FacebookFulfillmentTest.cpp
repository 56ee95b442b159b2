/*
 * Drives the fulfilment of a Facebook purchase: the service sends the signed payload to the game
 * server and turns the answer into signals, statistics samples, error reports and, on failure, a
 * support page. The cases run in turn, each with a newly built service on the shared bed. Signals,
 * samples, reports and opened pages are cleared per case, but the sent requests add up over the
 * whole test.
 */
#include <gtest/gtest.h>

#include "platform/device/IProcessLauncher.h"
#include "platform/device/SystemBrowser.h"
#include "src/social/support/FacebookServiceBed.h"

namespace lumi {
namespace {

using lumi::testing::FacebookServiceTest;
using Texts = std::vector<std::string>;

// Records the page to open instead of starting a browser. It keeps the last argument of the
// command, so the command must not be empty.
class Launches : public IProcessLauncher {
public:
    bool launch(const std::vector<std::string>& argv) override {
        opened.push_back(argv.back());
        return true;
    }
    Texts opened;
};

// No path of this platform reaches the fulfilment (there is no pay dialog), so the test
// starts it as the dialog's answer would.
class Fulfilling : public MobileFacebookService {
public:
    using MobileFacebookService::MobileFacebookService;
    using MobileFacebookService::fulfillPayment;
};

class FacebookFulfillmentTest : public FacebookServiceTest {};

TEST_F(FacebookFulfillmentTest, the_fulfilment_answer_completes_the_purchase_or_reports_and_cancels_it) {
    const char* failedBox =
        "box ERROR! / FULLFILLMENT FAILED! PLEASE CONTACT CUSTOMER SERVICE! RECEIPT pay-77 / OK";
    const char* canceled = R"(fb_purchase_canceled {"productId":42,"transactionId":"pay-77"})";
    struct Case {
        const char* what;
        const char* answer;  // null: the transport fails
        Texts heard;
        Texts samples;
        std::size_t reports;
        bool supportPage;
    };
    // A failure gives one error sample per listed transaction, so a and b give two. Without a list
    // there is one sample and also an error report. A transport failure gives one sample and no
    // report. An answer without a status stops after the start sample: no signal, no box and no
    // support page.
    const Case cases[] = {
        {"OK", R"({"status":"OK"})", {R"(fb_purchase_completed {"productId":42,"transactionId":"pay-77"})"},
         {"Payment/fulfill/start/facebook", "Payment/fulfill/finish/facebook"}, 0, false},
        {"failed with two transactions", R"({"status":"FAIL","transactionsCompleted":["a","b"]})", {failedBox, canceled},
         {"Payment/fulfill/start/facebook", "Payment/fulfill/error/facebook", "Payment/fulfill/error/facebook"}, 0, true},
        {"failed without transactions", R"({"status":"FAIL"})", {failedBox, canceled},
         {"Payment/fulfill/start/facebook", "Payment/fulfill/error/facebook"}, 1, true},
        {"no status", R"({"other":1})", {}, {"Payment/fulfill/start/facebook"}, 0, false},
        {"a transport failure", nullptr, {failedBox, canceled},
         {"Payment/fulfill/start/facebook", "Payment/fulfill/error/facebook"}, 0, true},
    };
    Launches launches;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        stats->samples.clear();
        launches.opened.clear();
        bed.errors->reports.clear();
        auto deps = bed.dependencies();
        // The browser writes into launches, which is declared outside the loop so that it outlives
        // the services using it.
        deps.browser = std::make_shared<SystemBrowser>(launches);
        auto service = std::make_shared<Fulfilling>(deps, collaborators());
        // The answer has to be queued before the call that sends the request.
        if (c.answer) bed.answerJson(c.answer);
        else bed.answerTransportError();
        service->fulfillPayment("signed.payload", 42, "pay-77");
        for (int i = 0; i < 3; ++i) bed.frame();
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(stats->samples, c.samples);
        EXPECT_EQ(bed.errors->reports.size(), c.reports);
        EXPECT_EQ(launches.opened, c.supportPage ? Texts{"https://support.test/"} : Texts{});
    }
    // The count covers the five cases together, so index 0 below is the request of the OK case.
    ASSERT_EQ(bed.sentCount(), 5u) << "one send each, no retries";
    EXPECT_NE(bed.sentUrl(0).find("common/fulfill"), std::string::npos);
    EXPECT_NE(bed.sentBody(0).find("signedRequest=signed.payload"), std::string::npos) << bed.sentBody(0);
}

}  // namespace
}  // namespace lumi
