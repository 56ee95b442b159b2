/*
 * Runs the two version requests of the status service against scripted answers and watches the
 * injector, where staticDataVersion is held. The fixture hands one injector to the service and
 * keeps it, so a test can set a version beforehand and read what an answer left there. Both
 * requests are GETs, but a ping leaves the injector alone while an upgrade may replace the mapped
 * value.
 */
#include "server/service/StatusService.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/inject/Injector.h"
#include "src/server/support/ServiceTestBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Events = std::vector<std::string>;

class StatusServiceTest : public ::testing::Test {
protected:
    ServiceTestBed bed;
    std::shared_ptr<Injector> injector = Injector::create();
    StatusService service{bed.dependencies(), injector};
};

}  // namespace

TEST_F(StatusServiceTest, ping_is_a_get_of_mobileversion_without_parameters) {
    bed.answerJson(R"({"status":"OK","version":"1.12.40","staticDataVersion":"78"})");
    service.ping(bed.success("ping"), bed.failure("ping"));
    ASSERT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(bed.transport->sent()[0].method, "GET");
    EXPECT_EQ(bed.sentUrl(0), "http://game.test/mobileversion");
    bed.frame();
    bed.frame();
    EXPECT_EQ(bed.events, Events{"success ping"});
    EXPECT_FALSE(injector->hasValue("staticDataVersion")) << "only the latest-version answer maps it";
}

TEST_F(StatusServiceTest, upgrade_maps_the_answers_version_or_keeps_the_one_held) {
    // The rows below build on each other through this one injector: "77" becomes "78", the JSON
    // number 79 is held so that it reads as "79", and the answer without a version leaves that
    // "79". Reordering the rows changes what the last one must expect.
    injector->mapValue("staticDataVersion", Value("77"));
    struct Case {
        const char* body;
        const char* version;
    };
    for (const Case& c : {Case{R"({"status":"OK","staticDataVersion":"78"})", "78"},
                          Case{R"({"status":"OK","staticDataVersion":79})", "79"},
                          Case{R"({"status":"OK"})", "79"}}) {
        SCOPED_TRACE(c.body);
        // The events are emptied for each row, while the transport keeps its sent requests; hence
        // back() rather than a fixed index.
        bed.events.clear();
        bed.answerJson(c.body);
        service.upgradeStaticDataVersion(bed.success("upgrade"), bed.failure("upgrade"));
        EXPECT_EQ(bed.transport->sent().back().url, "http://game.test/latest_version");
        EXPECT_EQ(bed.transport->sent().back().method, "GET");
        bed.frame();
        bed.frame();
        EXPECT_EQ(bed.events, Events{"success upgrade"});
        EXPECT_EQ(injector->value("staticDataVersion").asString(), c.version);
    }
}

TEST_F(StatusServiceTest, a_final_failure_runs_the_failure_function_once) {
    bed.answerStatus(503);
    service.upgradeStaticDataVersion(bed.success("upgrade"), bed.failure("upgrade"));
    // Extra frames leave room for a repeated callback, which the count of exactly one would catch.
    for (int i = 0; i < 3; ++i) bed.frame();
    EXPECT_EQ(std::count(bed.events.begin(), bed.events.end(), "failure upgrade"), 1);
    EXPECT_EQ(std::count(bed.events.begin(), bed.events.end(), "hook critical"), 0) << "the caller handles it";
    EXPECT_FALSE(injector->hasValue("staticDataVersion"));
}
