/*
 * Probes the server's version address and checks what the monitor then reports: availability, the
 * last status, the parsed result and the data version mapped into the injector. A probe begins
 * with start() and reports in a later frame through the result signal, which the fixture counts. A
 * failed probe also reports, with an empty result, so having a result and having a reachable
 * server are two separate questions.
 */
#include "server/service/NetworkMonitorService.h"

#include <gtest/gtest.h>

#include "platform/inject/Injector.h"
#include "platform/value/Object.h"
#include "src/server/support/ServiceTestBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

class NetworkMonitorServiceTest : public ::testing::Test {
public:
    ServiceTestBed bed;
    std::shared_ptr<Injector> injector = Injector::create();
    // Built from the bed and the injector, so both have to be declared above it.
    NetworkMonitorService monitor{bed.http, bed.urlBuilder, bed.clock, injector};
    int results = 0;

    NetworkMonitorServiceTest() {
        monitor.onResult().add([this] { ++results; });
    }

    std::string staticDataVersion() {
        // Anything but a string comes back as the name of its kind in angle brackets. A version
        // mapped as a number therefore fails the comparison with "77" and the message shows why.
        const Value v = injector->value("staticDataVersion");
        return v.isString() ? std::string(*v.asString()) : "<" + std::string(valueKindName(v.kind())) + ">";
    }
    // Queues one answer; it has to be called before the probe that should receive it.
    void answer(int status, std::string body, std::string type = "application/json") {
        FakeHttpAnswer a;
        a.status = status;
        a.headers = {{"Content-Type", type}};
        a.body = std::move(body);
        bed.transport->script(std::move(a));
    }
};

}  // namespace

TEST_F(NetworkMonitorServiceTest, a_200_answer_makes_the_network_available_and_maps_the_data_version) {
    answer(200, R"({"version": "1.12.40", "staticDataVersion": "77"})");
    monitor.start();
    // Starting only sends the request, and the result waits for the frame below.
    EXPECT_FALSE(monitor.hasResult());
    bed.frame();

    ASSERT_EQ(results, 1);
    EXPECT_TRUE(monitor.networkAvailable());
    EXPECT_EQ(monitor.lastStatus(), 200);
    const auto result = monitor.lastResult()->asObject();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->get("version").asString(), "1.12.40");
    // The answer text has no "age", so this date is added on the client's side.
    EXPECT_EQ(result->get("age").asDate(), Date{1'700'000'000'000});
    EXPECT_EQ(staticDataVersion(), "77");
    EXPECT_EQ(monitor.serverVersion(), "1.12.40");

    // A bare GET of the server address plus the path, without the session's cookies.
    ASSERT_EQ(bed.sentCount(), 1u);
    const HttpWireRequest& sent = bed.transport->sent()[0];
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.url, "http://game.test/mobileversion");
    EXPECT_TRUE(sent.body.empty());
    EXPECT_FALSE(sent.useCookies);
}

TEST_F(NetworkMonitorServiceTest, a_version_written_as_a_number_is_mapped_as_its_text) {
    // Here the version is a bare JSON number, yet the mapped value must be a string, so readers of
    // the injector meet one type.
    answer(200, R"({"version": "1.12.40", "staticDataVersion": 77})");
    monitor.start();
    bed.frame();
    EXPECT_EQ(staticDataVersion(), "77");
}

TEST_F(NetworkMonitorServiceTest, failed_probes_leave_an_empty_result_and_the_status_seen) {
    // A status of -1 stands for a probe that failed before any status arrived.
    struct Case {
        const char* name;
        std::function<void(NetworkMonitorServiceTest&)> script;
        int status;
    };
    const Case cases[] = {
        {"I/O error before any status",
         [](NetworkMonitorServiceTest& t) { t.bed.answerTransportError(); }, -1},
        {"I/O error after the status",
         [](NetworkMonitorServiceTest& t) {
             // The status line arrives and then the connection breaks, so the monitor has seen a
             // 200 without getting a body.
             FakeHttpAnswer a;
             a.status = 200;
             a.statusBeforeFailure = true;
             a.failure = HttpErrorEvent{HttpErrorKind::Io, 56, "connection reset"};
             t.bed.transport->script(std::move(a));
         },
         200},
        {"an answer that is not JSON", [](NetworkMonitorServiceTest& t) { t.answer(200, "<html>hi</html>", "text/html"); },
         200},
        {"JSON that is no object", [](NetworkMonitorServiceTest& t) { t.answer(200, "[1, 2]"); }, 200},
        {"maintenance", [](NetworkMonitorServiceTest& t) { t.answer(503, "<html>503</html>", "text/html"); }, 503},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so the counter and the mapping are reset by hand. The
        // monitor is not, since start() has to clear its own earlier result.
        results = 0;
        injector->unmapValue("staticDataVersion");
        c.script(*this);
        monitor.start();
        bed.frame();
        EXPECT_EQ(results, 1);
        ASSERT_TRUE(monitor.hasResult());
        const auto result = monitor.lastResult()->asObject();
        ASSERT_TRUE(result);
        // A failed probe leaves an object without keys rather than no object, so a reader can ask
        // for a field without a null check.
        EXPECT_TRUE(result->empty());
        EXPECT_FALSE(monitor.serverVersion());
        EXPECT_EQ(monitor.lastStatus(), c.status);
        // Only the status tells whether the server is there.
        EXPECT_EQ(monitor.networkAvailable(), c.status == 200);
        EXPECT_FALSE(injector->hasValue("staticDataVersion"));
    }
}

TEST_F(NetworkMonitorServiceTest, a_new_start_forgets_the_last_failure_until_its_probe_reports) {
    answer(503, "<html>503</html>", "text/html");
    monitor.start();
    bed.frame();
    ASSERT_EQ(monitor.lastStatus(), 503);

    // Held back for two frames, which leaves time to look at the monitor between start() and the
    // report.
    FakeHttpAnswer slow;
    slow.headers = {{"Content-Type", "application/json"}};
    slow.body = R"({"version": "1.12.40"})";
    slow.delayFrames = 2;
    bed.transport->script(std::move(slow));
    monitor.start();
    EXPECT_FALSE(monitor.hasResult());
    // The 503 of the earlier probe is gone at once, so nobody can take it for the state of the new
    // one.
    EXPECT_EQ(monitor.lastStatus(), -1);
    bed.frame();
    EXPECT_FALSE(monitor.hasResult());
    bed.frame();
    bed.frame();
    EXPECT_TRUE(monitor.networkAvailable());
    // One report for the 503 and one for the slow answer; start() itself reports nothing.
    EXPECT_EQ(results, 2);
    EXPECT_FALSE(injector->hasValue("staticDataVersion")) << "an answer without the field maps nothing";
}
