/*
 * Checks the request life cycle of a service against scripted answers and a clock moved by hand:
 * sending, queueing, callbacks, retries, aborts and halts. A test scripts one answer per expected
 * send, in sending order, then calls request() and moves either the network or the time.
 * bed.http->poll() delivers answers, bed.runDelayedCalls() runs the callbacks they queued, and
 * bed.frame() covers both; bed.advance() fires time-outs and retry delays. Splitting poll from the
 * delayed calls shows what happens inside the network event and what waits. Results are read from
 * bed.events, the log lines and the list of sent requests.
 */
#include "server/service/BaseService.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/util/Nop.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "src/server/support/ServiceTestBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// The service is declared after the bed because its initialiser uses the bed, and so that it is
// destroyed first, while the bed it works with still exists.
class BaseServiceTest : public ::testing::Test {
protected:
    ServiceTestBed bed;
    std::unique_ptr<TestService> service = bed.makeService();

    using Events = std::vector<std::string>;
};

}  // namespace

// ---- sending ------------------------------------------------------------------------------

TEST_F(BaseServiceTest, a_halted_service_refuses_at_once_and_sends_nothing) {
    // The halt is checked before anything else is set up: the failure function runs inside the
    // call itself, not on the next frame, and the service does not count as processing afterwards.
    service->halt = true;
    service->request("common/playerData", {}, HttpMethod::Post, {}, bed.success("a"), bed.failure("a"));
    EXPECT_EQ(bed.events, Events{"failure a"}) << "the refusal runs before requestURL returns";
    EXPECT_EQ(bed.sentCount(), 0u);
    EXPECT_FALSE(service->isProcessing());

    // No failure function, or nop: nothing at all.
    service->request("common/playerData", {}, HttpMethod::Post, {}, bed.success("b"), {});
    service->request("common/playerData", {}, HttpMethod::Post, {}, bed.success("c"), nop);
    bed.frame();
    EXPECT_EQ(bed.events, Events{"failure a"});
    EXPECT_EQ(bed.pendingDelayedCalls(), 0u);
}

// Without queueing, a new request takes the place of the one in flight. The old transfer is
// cancelled and neither of its functions runs, so a caller can't rely on hearing back from every
// request it makes.
TEST_F(BaseServiceTest, a_second_request_drops_the_first_whose_functions_never_run) {
    bed.answerNever();
    bed.answerJson(R"({"status":"OK"})");
    service->request("slots/get", {}, HttpMethod::Post, {}, bed.success("first"), bed.failure("first"));
    service->request("slots/sit", {}, HttpMethod::Post, {}, bed.success("second"), bed.failure("second"));
    EXPECT_TRUE(bed.log->has("DEBUG Dropping slots/get for slots/sit"));
    EXPECT_EQ(bed.transport->cancelled(), 1);
    EXPECT_EQ(service->currentRequest(), "slots/sit");
    for (int i = 0; i < 3; ++i) bed.frame();
    // Well past the 60000 ms time-out and the 2000 ms retry delay, so a timer left over from the
    // dropped request would show up as a third send.
    bed.advance(120000);
    bed.frame();
    EXPECT_EQ(bed.events, Events{"success second"});
    EXPECT_EQ(bed.sentCount(), 2u) << "the dropped request's time-out never re-sends it";
}

// With queueing on, "a" goes out at once while "b" and "c" wait. The reset that follows an answer
// sends the next in line, so the requests keep their order and one is in flight at a time.
TEST_F(BaseServiceTest, a_queuing_service_sends_its_requests_one_after_another) {
    service->queueing = true;
    for (int i = 0; i < 3; ++i) bed.answerJson(R"({"status":"OK"})");
    for (const char* name : {"a", "b", "c"}) {
        service->request(std::string("common/") + name, {}, HttpMethod::Post, {}, bed.success(name), bed.failure(name));
    }
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(service->requestQueue().size(), 2u);
    for (int i = 0; i < 4; ++i) bed.frame();
    EXPECT_EQ(bed.sentCount(), 3u);
    EXPECT_EQ(bed.sentUrl(1), "http://game.test/common/b");
    EXPECT_EQ(bed.sentUrl(2), "http://game.test/common/c");
    EXPECT_EQ(bed.events, (Events{"success a", "success b", "success c"}));
    EXPECT_FALSE(service->isProcessing());
}

// No data and an empty object are different inputs. A POST turns them into "d=" and "d=0"; a GET
// puts "?d=" on the address for no data and adds nothing for an empty object.
TEST_F(BaseServiceTest, the_body_is_normalised_before_the_request_is_built) {
    struct Case {
        const char* name;
        Value data;
        HttpMethod method;
        const char* url;
        const char* body;
    };
    const Case cases[] = {
        {"post without data", Value(), HttpMethod::Post, "http://game.test/p", "d="},
        {"post with an empty object", object({}), HttpMethod::Post, "http://game.test/p", "d=0"},
        {"post with fields", object({{"a", 1}}), HttpMethod::Post, "http://game.test/p", "a=1"},
        {"get with an empty object", object({}), HttpMethod::Get, "http://game.test/p", ""},
        {"get without data", Value(), HttpMethod::Get, "http://game.test/p?d=", ""},
    };
    // The service isn't queueing, so a request replaces the one before it and is sent at once.
    // That keeps the index of the case equal to the index of the send without any answers being
    // scripted.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        service->request("p", c.data, c.method);
        EXPECT_EQ(bed.sentUrl(i), c.url) << c.name;
        EXPECT_EQ(bed.sentBody(i), c.body) << c.name;
    }
    // An empty object gets a "d" of 0 in the body, which has to be added to a copy: writing it
    // into the argument would change data the caller may use again.
    const Value data = object({});
    service->request("p", data);
    EXPECT_TRUE(data.asObject()->empty()) << "the caller's object is left alone";
}

// The field does two jobs: it is sent to the server like any other, and it switches the loader to
// bytes. The second request doesn't ask for AMF, yet the loader stays on bytes, so code that
// decodes answers can't infer the format from the current request alone.
TEST_F(BaseServiceTest, asking_for_an_amf_answer_switches_the_channel_to_bytes_for_good) {
    EXPECT_EQ(service->loader().bodyFormat(), HttpBodyFormat::Text);
    service->request("slots/dospin", object({{"responseEncoding", "application/x-amf"}}));
    EXPECT_EQ(service->loader().bodyFormat(), HttpBodyFormat::Bytes);
    EXPECT_EQ(bed.sentBody(0), "responseEncoding=application%2Fx-amf");
    service->request("slots/get", object({{"d", 0}}));
    EXPECT_EQ(service->loader().bodyFormat(), HttpBodyFormat::Bytes);
}

// currentRequest() keeps the query, while getCurrentRequestBase() cuts the text at the question
// mark. The load time is in seconds, so 1500 ms reads as 1.5. After an abort both the base and the
// load time fall back to their empty values.
TEST_F(BaseServiceTest, the_current_request_is_reported_while_in_flight) {
    bed.answerNever();
    service->request("slots/sit?specId=3");
    EXPECT_TRUE(service->isProcessing());
    EXPECT_EQ(service->currentRequest(), "slots/sit?specId=3");
    EXPECT_EQ(service->getCurrentRequestBase(), "slots/sit");
    bed.clock->advance(1500);
    EXPECT_DOUBLE_EQ(service->currentRequestLoadTime(), 1.5);
    service->abort();
    EXPECT_EQ(service->getCurrentRequestBase(), "");
    EXPECT_DOUBLE_EQ(service->currentRequestLoadTime(), 0.0);
}

// ---- callbacks ----------------------------------------------------------------------------

TEST_F(BaseServiceTest, callbacks_run_on_the_next_frame_each_at_most_once) {
    bed.answerJson(R"({"status":"OK","n":1})");
    service->onAnswer = [](TestService& s, const Value&) {
        s.dispatchSuccess({Value(1)});
        s.dispatchSuccess({Value(2)});  // already taken: nothing
        s.dispatchFailure();
    };
    service->request("p", {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
    bed.http->poll();
    EXPECT_TRUE(bed.events.empty()) << "nothing runs inside the network event";
    EXPECT_EQ(bed.pendingDelayedCalls(), 2u);
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, (Events{"success p", "failure p"}));
    ASSERT_EQ(bed.successArgs.size(), 1u);
    EXPECT_EQ(bed.successArgs[0].at(0).asInteger(), 1);
}

// An exception from a callback must not stop the service. It ends up in the UncaughtErrors hook,
// and the queued request "b" is still sent and answered.
TEST_F(BaseServiceTest, a_throwing_callback_is_reported_and_the_next_still_runs) {
    std::vector<std::string> uncaught;
    UncaughtErrors::setHook([&](const UncaughtError& e) { uncaught.push_back(e.message); });
    bed.answerJson("{}");
    bed.answerJson("{}");
    service->queueing = true;
    service->request("a", {}, HttpMethod::Post, {}, [](const std::vector<Value>&) { throw Error("boom"); });
    service->request("b", {}, HttpMethod::Post, {}, bed.success("b"));
    for (int i = 0; i < 3; ++i) bed.frame();
    // The hook applies to the whole process and refers to the local vector, so it has to be
    // removed before the test returns.
    UncaughtErrors::setHook({});
    EXPECT_EQ(uncaught, std::vector<std::string>{"boom"});
    EXPECT_EQ(bed.events, Events{"success b"});
}

// ---- lost requests ------------------------------------------------------------------------

namespace {

// The two ways of losing a request. The tests below run once for each, because both have to lead
// to the same retries, halt and callbacks.
enum class Loss { TransportError, Timeout };

class LostRequestTest : public BaseServiceTest, public ::testing::WithParamInterface<Loss> {
protected:
    // Call this before the send it is meant for, since a send takes the next scripted answer;
    // loseIt() comes after the send.
    void scriptLoss() {
        if (GetParam() == Loss::TransportError) bed.answerTransportError();
        else bed.answerNever();
    }
    // Lets the loss happen: the error arrives with the next poll, the time-out after 60000 ms.
    void loseIt() {
        if (GetParam() == Loss::TransportError) bed.http->poll();
        else bed.advance(60000);
    }
};

}  // namespace

// The first send and two retries make three sends. For time-outs they leave at 0, 62000 and 124000
// ms, and the last one is given up at 184000 ms; transport errors skip the 60000 ms waits. The log
// counts retries from zero, so send 3 is reported as retryCount:2.
TEST_P(LostRequestTest, is_sent_three_times_then_halts_and_fails_on_the_next_frame) {
    for (int i = 0; i < 3; ++i) scriptLoss();
    service->request("common/playerData", {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));

    for (int send = 1; send <= 3; ++send) {
        ASSERT_EQ(bed.sentCount(), static_cast<std::size_t>(send));
        const std::string retryLine =
            "ERROR BaseService tryRetry: request \"common/playerData\" retryCount:" + std::to_string(send - 1);
        if (GetParam() == Loss::Timeout) {
            // Stops 1 ms short of the limit and then takes the last step, which pins the time-out
            // to exactly 60000 ms; the retry delay below is pinned in the same way.
            bed.advance(59999);
            EXPECT_FALSE(bed.log->has(retryLine)) << "not before 60000 ms";
            bed.advance(1);
        } else {
            loseIt();
        }
        EXPECT_TRUE(bed.log->has(retryLine));
        if (send < 3) {
            bed.advance(1999);
            EXPECT_EQ(bed.sentCount(), static_cast<std::size_t>(send)) << "not before 2000 ms";
            bed.advance(1);
        }
    }
    EXPECT_EQ(bed.sentCount(), 3u);
    // The halt and its signal come at once, but the failure function is still queued here and runs
    // with the delayed calls.
    EXPECT_EQ(bed.events, (Events{"ServiceRetrySignal", "ServiceRetrySignal", "StopProcessingActions"}));
    EXPECT_TRUE(service->halt);
    EXPECT_EQ(service->abortedStatusCode(), 0);
    EXPECT_FALSE(service->isProcessing());
    EXPECT_TRUE(bed.log->has("DEBUG [urlRequest (2)] http://game.test/common/playerData"));
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events.back(), "failure p");
    // Long enough for another time-out and retry, so the unchanged count shows that giving up is
    // final.
    bed.advance(180000);
    bed.frame();
    EXPECT_EQ(bed.sentCount(), 3u);
}

// An empty function and nop count as the same thing: nobody is listening. The critical hook then
// stands in for the failure function, and unlike it runs inside the loss itself, so no delayed
// call is left.
TEST_P(LostRequestTest, without_a_failure_function_the_critical_hook_runs_at_once) {
    for (const ServiceCallback& failure : {ServiceCallback(), ServiceCallback(nop)}) {
        bed.events.clear();
        // The first round leaves the service halted, and the second could not send without this
        // restart.
        bed.registry->startAllServices();
        service->setMaxErrorRetries(0);
        scriptLoss();
        service->request("common/playerData", {}, HttpMethod::Post, {}, bed.success("p"), failure);
        loseIt();
        EXPECT_EQ(bed.events, (Events{"StopProcessingActions", "hook critical"}));
        EXPECT_EQ(bed.pendingDelayedCalls(), 0u);
        EXPECT_TRUE(service->halt);
    }
}

// The limit counts retries, not sends: 0 still allows the first send, and its loss is already
// final.
TEST_P(LostRequestTest, with_no_retries_allowed_the_first_loss_halts) {
    service->setMaxErrorRetries(0);
    scriptLoss();
    service->request("p", {}, HttpMethod::Post, {}, {}, bed.failure("p"));
    loseIt();
    EXPECT_TRUE(service->halt);
    EXPECT_EQ(bed.sentCount(), 1u);
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, (Events{"StopProcessingActions", "failure p"}));
}

// Losing an ignored path calls neither of its functions, logs no error and doesn't halt, so the
// caller hears nothing. The request still has to be reset, or "common/stats" would stay in the
// queue behind it.
TEST_P(LostRequestTest, of_an_ignored_path_ends_quietly_and_the_queue_goes_on) {
    service->queueing = true;
    service->addIgnoreLoadErrorEntry("time");
    scriptLoss();
    bed.answerJson("{}");
    service->request("time", {}, HttpMethod::Post, {}, bed.success("time"), bed.failure("time"));
    service->request("common/stats", {}, HttpMethod::Post, {}, bed.success("stats"), bed.failure("stats"));
    // Clears the lines from sending, so the check for "ERROR" covers only what the loss writes.
    bed.log->lines.clear();
    loseIt();
    EXPECT_FALSE(bed.log->mentions("ERROR"));
    EXPECT_FALSE(service->halt);
    EXPECT_EQ(bed.sentCount(), 2u) << "the next queued request goes out";
    for (int i = 0; i < 2; ++i) bed.frame();
    bed.advance(120000);
    EXPECT_EQ(bed.events, Events{"success stats"});
}

// The lambda gives the cases readable names; GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Losses, LostRequestTest, ::testing::Values(Loss::TransportError, Loss::Timeout),
                         [](const auto& info) { return info.param == Loss::TransportError ? "TransportError" : "Timeout"; });

// The entry "time" does not cover "time?t=1": the query is part of the compared text. The request
// is therefore lost in the ordinary way, with an error line and a retry.
TEST_F(BaseServiceTest, the_ignore_list_compares_the_whole_request_text) {
    service->addIgnoreLoadErrorEntry("time");
    bed.answerTransportError();
    service->request("time?t=1", {}, HttpMethod::Post, {}, {}, bed.failure("t"));
    bed.http->poll();
    EXPECT_TRUE(bed.log->has("ERROR BaseService load error: request \"time?t=1\", 7, connection refused"));
    EXPECT_TRUE(service->isProcessing()) << "waiting for its error retry";
}

// The override is used up by the send that follows it. The first send times out at 80000 ms and
// the retry leaves at 82000 ms; that one falls back to the usual 60000 ms and times out at 142000
// ms.
TEST_F(BaseServiceTest, a_load_time_override_serves_one_send_only) {
    bed.answerNever();
    bed.answerNever();
    service->_maxLoadTimeOverride = 80000;
    service->request("slots/get");
    bed.advance(79999);
    EXPECT_FALSE(bed.log->mentions("tryRetry")) << "the first send waits 80 s";
    bed.advance(1);
    EXPECT_TRUE(bed.log->mentions("tryRetry"));
    bed.advance(2000);
    ASSERT_EQ(bed.sentCount(), 2u);
    bed.log->lines.clear();
    bed.advance(59999);
    EXPECT_FALSE(bed.log->mentions("tryRetry"));
    bed.advance(1);
    EXPECT_TRUE(bed.log->mentions("tryRetry")) << "the re-send times out after 60 s";
}

// A time-out arms the retry but doesn't cancel the transfer, so the answer can still arrive during
// the 2000 ms delay. It then completes the request as usual and has to disarm the retry.
TEST_F(BaseServiceTest, a_late_answer_after_a_time_out_is_handled_while_nothing_was_sent_after_it) {
    FakeHttpAnswer late;
    late.headers = {{"Content-Type", "application/json"}};
    late.body = R"({"status":"OK"})";
    late.delayFrames = 5;
    bed.transport->script(late);
    service->request("p", {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
    bed.advance(60000);  // timed out: the retry timer is armed
    EXPECT_TRUE(service->retryPending());
    for (int i = 0; i < 6; ++i) bed.frame();
    EXPECT_EQ(bed.events, Events{"success p"});
    EXPECT_FALSE(service->isProcessing());
    // Twice the retry delay: a timer that outlived the answer would have sent the request again by
    // now.
    bed.advance(4000);
    EXPECT_EQ(bed.sentCount(), 1u) << "an answered request is never sent again";
}

// Once the retry has gone out, the old transfer is cancelled and its answer can no longer be taken
// for the new one. This is the other side of the late answer accepted in the test above.
TEST_F(BaseServiceTest, a_re_send_replaces_the_transfer_in_flight) {
    FakeHttpAnswer late;
    late.body = R"({"status":"OK","which":"first"})";
    late.delayFrames = 100;
    bed.transport->script(late);
    bed.answerJson(R"({"status":"OK","which":"second"})");
    service->request("p", {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
    bed.advance(60000);
    bed.advance(2000);
    EXPECT_EQ(bed.sentCount(), 2u);
    EXPECT_EQ(bed.transport->cancelled(), 1);
    // Runs past the 100 frames the first answer needs, so it would have turned up if the cancel
    // had failed.
    for (int i = 0; i < 120; ++i) bed.frame();
    ASSERT_EQ(service->answers.size(), 1u);
    EXPECT_EQ(service->answers[0]["which"].asString(), "second");
}

// The hook sends a new request while the old answer is still being handled. The clean-up after the
// hook must leave that new request alone. The case "p" repeats the same path, so comparing paths
// would not be enough to tell the new request from the finished one.
TEST_F(BaseServiceTest, a_request_the_hook_sends_stays_in_flight_after_the_answer_that_ran_it) {
    for (const char* next : {"p", "q"}) {
        SCOPED_TRACE(next);
        ServiceTestBed localBed;
        auto local = localBed.makeService();
        localBed.answerJson(R"({"status":"OK","n":1})");
        localBed.answerJson(R"({"status":"OK","n":2})");
        local->onAnswer = [&](TestService& s, const Value& answer) {
            // The number in the answer tells the two apart: 1 starts the follow-up request, 2 ends
            // it with a success.
            if (answer["n"].asInteger() == 1) {
                s.request(next, {}, HttpMethod::Post, {}, localBed.success("second"), localBed.failure("second"));
            } else {
                s.dispatchSuccess();
            }
        };
        local->request("p", {}, HttpMethod::Post, {}, localBed.success("first"), localBed.failure("first"));
        localBed.http->poll();
        EXPECT_TRUE(local->isProcessing());
        EXPECT_EQ(local->currentRequest(), next);
        for (int i = 0; i < 3; ++i) localBed.frame();
        EXPECT_EQ(localBed.events, Events{"success second"}) << "the first request's functions were replaced unheard";
        EXPECT_EQ(localBed.sentCount(), 2u);
        EXPECT_FALSE(local->isProcessing());
    }
}

// ---- HTTP statuses ------------------------------------------------------------------------

TEST_F(BaseServiceTest, an_unavailable_server_fails_the_request_at_once_without_a_retry) {
    for (int status : {502, 503}) {
        bed.events.clear();
        bed.registry->startAllServices();
        EXPECT_EQ(service->abortedStatusCode(), 0);
        bed.answerStatus(status);
        service->request("user/login", {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
        // Gives the request a known duration: 250 ms appears in the log line as 0.250 seconds.
        bed.clock->advance(250);
        bed.frame();
        EXPECT_TRUE(bed.log->has("DEBUG [urlResponse] 'Service Unavailable' user/login 0.250"));
        EXPECT_EQ(service->abortedStatusCode(), status);
        EXPECT_TRUE(service->halt);
        EXPECT_EQ(bed.events, (Events{"StopProcessingActions", "failure p"}));
        EXPECT_TRUE(service->answers.empty()) << "the error page is not handled as an answer";
        bed.advance(120000);
        EXPECT_FALSE(bed.log->mentions("tryRetry"));
    }
    EXPECT_EQ(bed.sentCount(), 2u);
    bed.registry->startAllServices();
    EXPECT_EQ(service->abortedStatusCode(), 0);
    EXPECT_FALSE(service->halt);
}

// A 401 halts the service either way. The hook runs only when the caller gave no failure function;
// with one, that function runs and the hook stays silent.
TEST_F(BaseServiceTest, unauthorized_runs_the_unauthorised_hook_when_there_is_no_failure_function) {
    bed.answerStatus(401);
    service->request("common/playerData", {}, HttpMethod::Post, {}, bed.success("p"), {});
    bed.frame();
    EXPECT_EQ(bed.events, (Events{"StopProcessingActions", "hook unauthorized"}));
    EXPECT_EQ(service->abortedStatusCode(), 401);
    EXPECT_TRUE(bed.log->mentions("[urlResponse] 'Unauthorized' common/playerData"));

    bed.events.clear();
    bed.registry->startAllServices();
    bed.answerStatus(401);
    service->request("common/playerData", {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
    bed.frame();
    EXPECT_EQ(bed.events, (Events{"StopProcessingActions", "failure p"}));
}

// Apart from the statuses handled above, a status such as 404 or 500 doesn't decide the outcome;
// the body is handled as an ordinary answer. The extra error line starts at 400, so 304 gets just
// the plain status line.
TEST_F(BaseServiceTest, other_error_statuses_are_only_logged_and_the_answer_is_handled) {
    struct Case {
        int status;
        bool errorLine;  // "[urlResponse] HTTP Status:" from 400 on
    };
    for (const Case c : {Case{304, false}, Case{400, true}, Case{404, true}, Case{500, true}}) {
        const std::string status = std::to_string(c.status);
        SCOPED_TRACE(status);
        ServiceTestBed localBed;
        auto local = localBed.makeService();
        // The body says FAIL, yet the success function runs: without an onAnswer of its own the
        // test service reports success whatever the body's status is.
        localBed.answerJson(R"({"status":"FAIL"})", c.status);
        local->request("common/x", {}, HttpMethod::Post, {}, localBed.success("p"), localBed.failure("p"));
        localBed.frame();
        EXPECT_TRUE(localBed.log->has("DEBUG HTTPStatus: " + status + " common/x"));
        EXPECT_EQ(localBed.log->mentions("[urlResponse] HTTP Status: " + status + " common/x"), c.errorLine);
        EXPECT_FALSE(local->halt);
        EXPECT_EQ(localBed.events, Events{"success p"});
    }
}

// ---- retry, reset and abort ---------------------------------------------------------------

TEST_F(BaseServiceTest, a_logical_retry_sends_the_same_request_again_at_once) {
    bed.answerJson(R"({"status":"RETRY"})");
    bed.answerJson(R"({"status":"OK"})");
    service->onAnswer = [](TestService& s, const Value&) {
        if (s.status() == "RETRY") s.retry(*s.currentRequestObject());
        else s.dispatchSuccess();
    };
    service->request("slots/dospin", object({{"rev", 5}}), HttpMethod::Post, {}, bed.success("spin"), bed.failure("spin"));
    bed.frame();
    EXPECT_TRUE(bed.log->has("DEBUG BaseService: Retry slots/dospin Revision: 5"));
    EXPECT_TRUE(bed.log->has("DEBUG ^retry^"));
    EXPECT_EQ(bed.sentCount(), 2u);
    EXPECT_EQ(bed.sentBody(1), "rev=5");
    EXPECT_TRUE(service->isProcessing());
    EXPECT_TRUE(service->retryPending());
    bed.frame();
    EXPECT_TRUE(bed.log->has("DEBUG [Successfully retried]"));
    EXPECT_EQ(bed.events, Events{"success spin"});
    EXPECT_FALSE(service->isProcessing());
    EXPECT_FALSE(service->retryPending());

    // An answer that no retry preceded is no retry's success.
    bed.answerJson(R"({"status":"OK"})");
    // The retry mark must be gone once an answer has used it up; otherwise this plain request
    // would log a second "Successfully retried".
    service->request("slots/dospin", object({{"rev", 6}}), HttpMethod::Post, {}, bed.success("next"));
    bed.frame();
    EXPECT_EQ(std::count(bed.log->lines.begin(), bed.log->lines.end(), "DEBUG [Successfully retried]"), 1);
}

// The re-send happens while the first answer is being handled, so the clean-up of that answer must
// not take the new time-out with it. The count of 0 shows that a logical retry doesn't use up an
// error retry.
TEST_F(BaseServiceTest, a_logical_retry_keeps_its_own_time_out) {
    bed.answerJson(R"({"status":"RETRY"})");
    bed.answerNever();
    service->onAnswer = [](TestService& s, const Value&) { s.retry(*s.currentRequestObject()); };
    service->request("slots/dospin");
    bed.frame();
    bed.advance(60000);
    EXPECT_TRUE(bed.log->mentions("tryRetry: request \"slots/dospin\" retryCount:0"));
}

// While the 500 ms delay runs, the request still counts as in flight although nothing is on the
// wire. The rows give the sends at 499 and at 500 ms: 1 then 2 if left alone, 1 and 1 after an
// abort, and 2 and 2 when another request has gone out at once and replaced the waiting one.
TEST_F(BaseServiceTest, a_later_logical_retry_keeps_the_request_current_until_it_goes_and_ends_with_another_request_or_an_abort) {
    struct Row {
        const char* what;
        std::function<void(TestService&)> meanwhile;
        std::size_t sentBefore;
        std::size_t sentAfter;
    };
    const Row rows[] = {
        {"nothing", [](TestService&) {}, 1, 2},
        {"an abort", [](TestService& s) { s.abort(); }, 1, 1},
        {"another request", [](TestService& s) { s.request("common/other"); }, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ServiceTestBed b;
        auto s = b.makeService();
        b.answerJson(R"({"status":"FAIL"})");
        b.answerNever();
        s->onAnswer = [](TestService& t, const Value&) { t.retryAfter(*t.currentRequestObject(), 500); };
        s->request("slots/dospin", object({{"requestId", 7}}), HttpMethod::Post, {}, b.success("spin"), b.failure("spin"));
        b.frame();
        EXPECT_TRUE(b.log->has("DEBUG BaseService: Retry slots/dospin in 500 ms"));
        EXPECT_TRUE(s->isProcessing());
        EXPECT_TRUE(s->retryPending());
        row.meanwhile(*s);
        b.advance(499);
        EXPECT_EQ(b.sentCount(), row.sentBefore);
        b.advance(1);
        EXPECT_EQ(b.sentCount(), row.sentAfter);
        // The name is wrapped in a std::string so that the text is compared and not two pointers.
        if (std::string(row.what) == "nothing") {
            EXPECT_EQ(b.sentBody(1), "requestId=7");
            EXPECT_EQ(s->currentRequest(), "slots/dospin");
        }
        EXPECT_TRUE(b.events.empty()) << "the first answer's functions are kept for the re-sent request";
    }
}

// An abort drops the request without calling either function, and its time-out goes with it. A
// second abort has nothing to drop and just logs that there is no current request.
TEST_F(BaseServiceTest, abort_names_the_service_and_its_request) {
    bed.answerNever();
    service->request("slots/sit", {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
    service->abort();
    EXPECT_TRUE(bed.log->has("DEBUG Service abort for: lumi::testing::TestService [slots/sit]"));
    EXPECT_TRUE(bed.log->has("DEBUG RESETTING CURRENT REQUEST slots/sit"));
    service->abort();
    EXPECT_TRUE(bed.log->has("DEBUG Service abort for: lumi::testing::TestService [No Current Request]"));
    bed.advance(120000);
    bed.frame();
    EXPECT_TRUE(bed.events.empty());
    EXPECT_EQ(bed.sentCount(), 1u);
}

// The aborted request and those queued behind it end differently: "a" is dropped without a word,
// "b" gets its failure on the next frame, and "c" has no failure function and simply disappears.
// The service can be used again straight away.
TEST_F(BaseServiceTest, an_abort_fails_what_waited_behind_it_without_sending_it) {
    service->queueing = true;
    bed.answerNever();
    service->request("a", {}, HttpMethod::Post, {}, bed.success("a"), bed.failure("a"));
    service->request("b", {}, HttpMethod::Post, {}, bed.success("b"), bed.failure("b"));
    service->request("c", {}, HttpMethod::Post, {}, bed.success("c"), {});
    service->abort();
    EXPECT_FALSE(service->isProcessing());
    EXPECT_TRUE(service->requestQueue().empty());
    EXPECT_TRUE(bed.events.empty()) << "on the next frame";
    bed.frame();
    EXPECT_EQ(bed.events, Events{"failure b"}) << "the aborted request itself stays unheard";
    EXPECT_EQ(bed.sentCount(), 1u);

    EXPECT_FALSE(service->halt) << "an abort does not halt";
    bed.answerJson("{}");
    service->request("d", {}, HttpMethod::Post, {}, bed.success("d"), bed.failure("d"));
    bed.frame();
    EXPECT_EQ(bed.events, (Events{"failure b", "success d"}));
    EXPECT_EQ(bed.sentCount(), 2u);
}

// Suppression covers the lines for sending, completing and resetting the request, not just the
// first of them.
TEST_F(BaseServiceTest, suppressed_paths_are_not_logged) {
    service->addSuppressLoggingEntry("common/checkPlayerEvents");
    bed.answerJson(R"({"status":"OK"})");
    service->request("common/checkPlayerEvents");
    bed.frame();
    EXPECT_FALSE(bed.log->mentions("[urlRequest]"));
    EXPECT_FALSE(bed.log->mentions("[internalLoadComplete]"));
    EXPECT_FALSE(bed.log->mentions("RESETTING"));
}

// The hook halts the service while "a" is being answered. The reset then takes "b" from the queue,
// and the halted service refuses it on the spot, ahead of the success of "a", which waits for the
// delayed calls. The refusal starts no transfer, so no further reset comes along to move "c".
TEST_F(BaseServiceTest, a_queued_request_sent_by_a_reset_while_halted_is_refused_and_the_rest_waits) {
    service->queueing = true;
    bed.answerJson("{}");
    service->request("a", {}, HttpMethod::Post, {}, bed.success("a"), bed.failure("a"));
    service->request("b", {}, HttpMethod::Post, {}, bed.success("b"), bed.failure("b"));
    service->request("c", {}, HttpMethod::Post, {}, bed.success("c"), bed.failure("c"));
    service->onAnswer = [](TestService& s, const Value&) {
        s.halt = true;
        s.dispatchSuccess();
    };
    bed.http->poll();
    EXPECT_EQ(bed.events, Events{"failure b"}) << "refused at once, inside the reset";
    EXPECT_EQ(service->requestQueue().size(), 1u);
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, (Events{"failure b", "success a"}));
    EXPECT_EQ(bed.sentCount(), 1u);
}

// ---- final failure and the queue ----------------------------------------------------------

TEST_F(BaseServiceTest, a_final_failure_fails_the_queued_requests_instead_of_sending_them_later) {
    service->queueing = true;
    service->setMaxErrorRetries(0);
    bed.answerTransportError();
    service->request("a", {}, HttpMethod::Post, {}, bed.success("a"), bed.failure("a"));
    service->request("b", {}, HttpMethod::Post, {}, bed.success("b"), bed.failure("b"));
    service->request("c", {}, HttpMethod::Post, {}, bed.success("c"), {});
    bed.frame();
    EXPECT_EQ(bed.events, (Events{"StopProcessingActions", "failure a", "failure b"}));
    EXPECT_TRUE(service->requestQueue().empty());
    bed.registry->startAllServices();
    for (int i = 0; i < 3; ++i) bed.frame();
    EXPECT_EQ(bed.sentCount(), 1u) << "nothing of the old session is sent after the restart";
}

// A refusal by the channel isn't reported inside request() but shortly after, and then takes the
// usual path: one retry after 2000 ms, a second refusal, the halt and the failure function.
TEST_F(BaseServiceTest, a_request_the_channel_refuses_is_lost_like_any_other) {
    bed.login->serverUrl = "";  // "p" is not an http address
    service->setMaxErrorRetries(1);
    service->request("p", {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
    EXPECT_TRUE(bed.events.empty());
    // Moves no time; it just lets what is already due run, which is how the refusal reaches the
    // service.
    bed.advance(0);
    EXPECT_TRUE(bed.log->mentions("BaseService load error: request \"p\""));
    bed.advance(2000);
    bed.advance(0);
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, (Events{"ServiceRetrySignal", "StopProcessingActions", "failure p"}));
}

// A timer that outlived the service would call into a destroyed object, and a registry entry would
// point to one. Destroying it in mid-request must therefore remove both, and the caller's
// functions are not run.
TEST_F(BaseServiceTest, a_destroyed_service_leaves_no_timer_behind) {
    bed.answerNever();
    service->request("p", {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
    service.reset();
    EXPECT_EQ(bed.timers->size(), 0u);
    EXPECT_TRUE(bed.registry->services().empty());
    bed.advance(120000);
    bed.frame();
    EXPECT_TRUE(bed.events.empty());
}

TEST_F(BaseServiceTest, a_service_needs_its_collaborators) {
    ServiceDependencies missing = bed.dependencies();
    // Resets the pointer in this copy only; the constructor has to notice the gap and throw,
    // rather than leave it to the first request.
    missing.serverUrlBuilder.reset();
    EXPECT_THROW(TestService{missing}, Error);
}

// The log shows the address with the session id replaced by dots, while the address actually sent
// still carries it. Both are checked, because leaving the id out of the request would also keep
// the log free of it.
TEST_F(BaseServiceTest, no_log_line_carries_the_session_id) {
    ServerUrlBuilder::Settings settings;
    settings.appVersion = "1";
    settings.sessionId = "S3CR3T";
    settings.appendSessionId = true;
    ServiceDependencies deps = bed.dependencies();
    deps.serverUrlBuilder = std::make_shared<ServerUrlBuilder>(bed.login, bed.log, settings);
    TestService appending(deps);
    // A failed load writes error lines too, so the search of the log covers them as well as the
    // line for sending.
    bed.answerTransportError();
    appending.halt = false;
    appending.request("p");
    bed.http->poll();
    EXPECT_TRUE(bed.log->mentions("[urlRequest] http://game.test/p;jsessionid=..."));
    EXPECT_FALSE(bed.log->mentions("S3CR3T"));
    EXPECT_NE(bed.sentUrl(0).find("S3CR3T"), std::string::npos);
}
