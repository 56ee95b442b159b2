/*
 * Sends requests through a TestService to handlers that answer with JSON, AMF, a chosen status or
 * nothing until released, and checks what the service makes of each. A request leaves on the test
 * thread, a server thread counts it in Hits and answers, and repeated calls to bed.frame() bring
 * the answer back and run the callbacks. The callbacks, signals and hooks write their names to
 * bed.events, so one list shows both what ran and in which order. Network waits therefore poll for
 * a condition, while time-outs and retry delays are stepped by hand with bed.advance().
 */
#include "server/service/BaseService.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include "support/RefusingPort.h"
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/amf3/Amf3Writer.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/http/LocalHttpServer.h"
#include "src/server/support/ServiceTestBed.h"

// The request layer on real sockets: libcurl against a small server on loopback. The load
// time-out and the error retry still run on the test's clock, so only the network is real.

using namespace lumi;
using namespace lumi::testing;

namespace {

using Events = std::vector<std::string>;

// Atomic because the handlers increment the counters on server threads while the test thread reads
// them, in one test inside a polling loop.
struct Hits {
    std::atomic<int> json{0}, amf{0}, status{0}, silent{0};
};

// A handler counts its request before answering, so a test can tell that a send has reached the
// server even when no answer comes back.
void routes(httplib::Server& s, LocalHttpServer& self, Hits& hits) {
    s.Post("/json", [&hits](const httplib::Request& req, httplib::Response& res) {
        ++hits.json;
        // The decoded form field goes into the JSON without escaping, so a test value must not
        // hold a quote or a backslash.
        res.set_content(R"({"status":"OK","echo":")" + req.get_param_value("d") + R"(","version":"2.0.1"})",
                        "application/json; charset=UTF-8");
    });
    s.Post("/amf", [&hits](const httplib::Request&, httplib::Response& res) {
        ++hits.amf;
        const Amf3WriteResult written = Amf3Writer().write(object({{"status", "OK"}, {"win", 500}}));
        res.set_content(std::string(written.bytes.begin(), written.bytes.end()), "application/x-amf");
    });
    s.Post(R"(/status/(\d+))", [&hits](const httplib::Request& req, httplib::Response& res) {
        ++hits.status;
        // The route pattern lets only digits through, so std::stoi gets a number; "/status/503"
        // gives 503.
        res.status = std::stoi(req.matches[1]);
        res.set_content("<html>down</html>", "text/html");
    });
    s.Post("/silent", [&hits, &self](const httplib::Request&, httplib::Response& res) {
        ++hits.silent;
        // Blocks this handler until server.release(), which leaves the client's transfer open for
        // as long as the test needs it.
        self.holdUntilReleased();
        res.set_content("{}", "application/json");
    });
}

using lumi::test::RefusingPort;

class BaseServiceOverHttpTest : public ::testing::Test {
protected:
    BaseServiceOverHttpTest()
        : server([this](httplib::Server& s, LocalHttpServer& self) { routes(s, self, hits); }),
          bed(std::make_unique<CurlHttpTransport>()) {
        // The address is set before the service sends anything, so the relative paths in the tests
        // resolve to the local server.
        bed.login->serverUrl = server.url("/");
        service = bed.makeService();
    }
    // Runs before the members are destroyed, so a handler still held by "/silent" can return
    // before the server goes down.
    ~BaseServiceOverHttpTest() override { server.release(); }

    // Runs frames until the condition holds; the real-time bound only keeps a broken network
    // from hanging the suite.
    template <typename Condition>
    bool framesUntil(Condition done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            bed.frame();
            // A short real pause gives the server threads time to work; frames alone would just
            // spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The extra frame runs callbacks that were put off to the next frame when the condition
        // came true.
        bed.frame();
        return true;
    }
    // Waits for at least n events; the comparison of the whole list afterwards catches a surplus
    // one.
    bool eventCount(std::size_t n) {
        return framesUntil([&] { return bed.events.size() >= n; });
    }

    // Declared before the server because the handlers hold a reference to it: members are
    // destroyed in reverse order, so the counters outlive the server.
    Hits hits;
    LocalHttpServer server;
    ServiceTestBed bed;
    std::unique_ptr<TestService> service;
};

}  // namespace

// The space in "a b" must survive form encoding and decoding on the way out and JSON decoding on
// the way back.
TEST_F(BaseServiceOverHttpTest, json_and_amf_answers_arrive_decoded) {
    service->request("json", object({{"d", "a b"}}), HttpMethod::Post, {}, bed.success("json"), bed.failure("json"));
    ASSERT_TRUE(eventCount(1));
    ASSERT_EQ(service->answers.size(), 1u);
    EXPECT_EQ(service->answers[0]["echo"].asString(), "a b");
    EXPECT_EQ(bed.versionModel->version()->toString(), "2.0.1");

    service->request("amf", object({{"responseEncoding", "application/x-amf"}}), HttpMethod::Post, {}, bed.success("amf"),
                     bed.failure("amf"));
    ASSERT_TRUE(eventCount(2));
    ASSERT_EQ(service->answers.size(), 2u);
    EXPECT_EQ(service->answers[1]["win"].asInteger(), 500);
    EXPECT_EQ(bed.events, (Events{"success json", "success amf"}));
    EXPECT_TRUE(bed.errors->reports.empty());
}

TEST_F(BaseServiceOverHttpTest, an_unavailable_server_halts_the_service_at_once) {
    for (int status : {502, 503}) {
        bed.events.clear();
        // Lifts the halt left by the previous status; a halted service would refuse the second
        // request without sending it.
        bed.registry->startAllServices();
        service->request("status/" + std::to_string(status), {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
        ASSERT_TRUE(eventCount(2));
        EXPECT_EQ(bed.events, (Events{"StopProcessingActions", "failure p"}));
        EXPECT_EQ(service->abortedStatusCode(), status);
        EXPECT_TRUE(service->halt);
    }
    // Ten times the 2000 ms retry delay, so a wrongly armed retry would have raised the count
    // above one hit per status.
    bed.advance(20000);
    EXPECT_EQ(hits.status.load(), 2) << "no retry";
}

TEST_F(BaseServiceOverHttpTest, unauthorized_runs_the_hook) {
    // With no failure function given, the service falls back to its unauthorized hook.
    service->request("status/401", {}, HttpMethod::Post, {}, bed.success("p"), {});
    ASSERT_TRUE(eventCount(2));
    EXPECT_EQ(bed.events, (Events{"StopProcessingActions", "hook unauthorized"}));
    EXPECT_EQ(service->abortedStatusCode(), 401);
}

TEST_F(BaseServiceOverHttpTest, a_refused_connection_is_retried_then_fails) {
    const RefusingPort refusing;
    bed.login->serverUrl = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/";
    service->request("common/playerData", {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
    // Two losses are followed by a re-send 2000 ms later; the third, logged with retryCount:2,
    // halts the service instead.
    for (int loss = 0; loss < 2; ++loss) {
        ASSERT_TRUE(framesUntil([&] { return service->retryPending(); }));
        bed.advance(2000);
    }
    ASSERT_TRUE(framesUntil([&] { return service->halt; }));
    bed.frame();
    EXPECT_EQ(bed.events, (Events{"ServiceRetrySignal", "ServiceRetrySignal", "StopProcessingActions", "failure p"}));
    EXPECT_EQ(service->abortedStatusCode(), 0);
    EXPECT_EQ(bed.log->count("ERROR BaseService tryRetry: request \"common/playerData\" retryCount:2"), 1u);
}

TEST_F(BaseServiceOverHttpTest, a_server_that_never_answers_times_out_three_times) {
    service->request("silent", {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
    for (int send = 1; send <= 3; ++send) {
        // The clock moves only after the request has arrived, so the time-out hits a transfer the
        // server is really holding.
        ASSERT_TRUE(framesUntil([&] { return hits.silent.load() >= send; }));
        bed.advance(60000);
        if (send < 3) bed.advance(2000);
    }
    bed.frame();
    EXPECT_EQ(bed.events, (Events{"ServiceRetrySignal", "ServiceRetrySignal", "StopProcessingActions", "failure p"}));
    EXPECT_TRUE(service->halt);
    EXPECT_EQ(bed.http->transport().activeTransfers(), 1u) << "a time-out leaves the last transfer open";
    // Lets the held handler answer at last, and the frames that follow carry that answer to the
    // client after the service has given up.
    server.release();
    framesUntil([&] { return bed.http->transport().activeTransfers() == 0; });
    EXPECT_TRUE(service->answers.empty()) << "the given-up request's late answer is not handled";
}
