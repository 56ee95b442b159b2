/*
 * Checks how error reports travel over HTTP, from the form a report takes on the wire to the
 * moment its outcome is told. A post starts a transfer on the shared client, and the outcome
 * callback runs during a later poll of that client, not inside the post. Until it is answered or
 * cancelled a report counts as in flight, and several can be open at once. The last test puts the
 * error manager on top and lets its own time limit close a silent transfer.
 */
#include "server/service/HttpErrorReportPoster.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/error/ErrorManager.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"

namespace lumi {
namespace {

// Builds the poster over a real HTTP client whose transport is scripted, so answers must be queued
// before the post that consumes them.
class HttpErrorReportPosterTest : public ::testing::Test {
protected:
    HttpErrorReportPosterTest() {
        auto fake = std::make_unique<FakeHttpTransport>();
        // The client takes ownership of the transport in the next step; this plain pointer is kept
        // for scripting and inspection and is valid only while the client lives.
        transport = fake.get();
        http = std::make_shared<HttpClient>(std::move(fake));
        poster = std::make_shared<HttpErrorReportPoster>(http);
    }

    // The ampersand and the spaces in the fields are there to make form encoding visible.
    ErrorReportPost report() const {
        return ErrorReportPost{"https://game.test/common/reportError",
                               {{"TZC-Client-Version", "1.12.33"}, {"TZC-Data-Version", "77"}},
                               {{"trace_code", "17862"}, {"errorname", "Bad & odd"}, {"message", "a b"}}};
    }
    void answer(int status) {
        FakeHttpAnswer a;
        a.status = status;
        a.body = "ok";
        transport->script(a);
    }

    FakeHttpTransport* transport = nullptr;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<HttpErrorReportPoster> poster;
};

TEST_F(HttpErrorReportPosterTest, the_report_is_a_form_post_with_its_headers_first_and_no_cookies) {
    answer(200);
    poster->post(report(), nullptr);
    ASSERT_EQ(transport->sent().size(), 1u);
    const HttpWireRequest& sent = transport->sent()[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, "https://game.test/common/reportError");
    // At least two, because the transport may see further headers after the report's own; only the
    // first two places are fixed.
    ASSERT_GE(sent.headers.size(), 2u);
    EXPECT_EQ(sent.headers[0], (HttpHeader{"TZC-Client-Version", "1.12.33"}));
    EXPECT_EQ(sent.headers[1], (HttpHeader{"TZC-Data-Version", "77"}));
    // Form encoding turns a space into a plus and an ampersand into %26, so "Bad & odd" stays one
    // field and does not split at its ampersand.
    EXPECT_EQ(std::string(sent.body.begin(), sent.body.end()), "trace_code=17862&errorname=Bad+%26+odd&message=a+b");
    EXPECT_FALSE(sent.useCookies) << "the report carries no session cookie";
}

TEST_F(HttpErrorReportPosterTest, a_report_is_delivered_by_a_2xx_answer_only) {
    struct Case {
        const char* label;
        std::optional<int> status;  // none: the transfer fails
        bool delivered;
    };
    // A redirect counts as lost, just like a server error or a transfer that got no status.
    const Case cases[] = {{"200", 200, true}, {"204", 204, true}, {"301", 301, false},
                          {"500", 500, false}, {"transport error", std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.status) {
            answer(*c.status);
        } else {
            FakeHttpAnswer a;
            a.failure = HttpErrorEvent{HttpErrorKind::Io, 7, "refused"};
            transport->script(a);
        }
        std::vector<bool> outcomes;
        poster->post(report(), [&](bool delivered) { outcomes.push_back(delivered); });
        EXPECT_TRUE(outcomes.empty()) << "not inside post";
        http->poll();
        // The second poll would expose an outcome that is told twice, since the list must hold
        // exactly one entry.
        http->poll();
        EXPECT_EQ(outcomes, std::vector<bool>{c.delivered});
        EXPECT_EQ(poster->inFlight(), 0u);
    }
}

TEST_F(HttpErrorReportPosterTest, two_reports_travel_side_by_side_and_a_cancelled_one_never_reports) {
    FakeHttpAnswer slow;
    slow.neverAnswers = true;
    transport->script(slow);
    answer(200);
    std::vector<std::string> outcomes;
    // The first transfer takes the silent answer and the second the 200, so the later report
    // finishes while the earlier one is still open. A poster that sent them one after another
    // would never get to the second.
    const auto first = poster->post(report(), [&](bool) { outcomes.push_back("first"); });
    poster->post(report(), [&](bool d) { outcomes.push_back(d ? "second delivered" : "second lost"); });
    http->poll();
    EXPECT_EQ(outcomes, std::vector<std::string>{"second delivered"});
    poster->cancel(first);
    EXPECT_EQ(transport->cancelled(), 1) << "the transfer is closed";
    http->poll();
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(poster->inFlight(), 0u);
}

TEST_F(HttpErrorReportPosterTest, a_report_address_the_channel_refuses_is_an_error_of_the_post) {
    ErrorReportPost bad = report();
    bad.url = "file:///etc/passwd";
    // The refusal comes out of the post itself, so the callback is not the place to learn of it,
    // and nothing may stay behind in flight.
    EXPECT_THROW(poster->post(bad, [](bool) {}), std::exception);
    EXPECT_EQ(poster->inFlight(), 0u);
    EXPECT_TRUE(transport->sent().empty());
}

// The error manager's own bound applies on top: a report that gets no answer is closed after
// 30000 ms and may be posted again.
TEST_F(HttpErrorReportPosterTest, the_error_manager_closes_a_post_that_gets_no_answer_in_30000_ms) {
    FakeClock clock;
    auto timers = std::make_shared<WallClockTimers>(clock);
    auto manager = std::make_shared<ErrorManager>();
    manager->setReportURL("https://game.test/common/reportError");
    manager->setPoster(poster);
    manager->setTimers(timers);
    FakeHttpAnswer silent;
    silent.neverAnswers = true;
    transport->script(silent);
    manager->reportClientError("Boom", "m", "stack line", std::nullopt);
    http->poll();
    ASSERT_EQ(transport->sent().size(), 1u);
    // Moving the clock fires nothing by itself; the timers notice it when polled. The advance
    // equals the limit exactly, so the close must come at 30000 ms and not one tick later.
    clock.advance(30000);
    timers->poll();
    EXPECT_EQ(transport->cancelled(), 1);
    answer(200);
    // The same name, message and stack as before. A repeat of a posted trace is normally just
    // counted, so a second request shows that the close released it.
    manager->reportClientError("Boom", "m", "stack line", std::nullopt);
    EXPECT_EQ(transport->sent().size(), 2u) << "a closed report's trace is posted again";
}

}  // namespace
}  // namespace lumi
