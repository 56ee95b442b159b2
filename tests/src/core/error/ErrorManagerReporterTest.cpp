/*
 * Follows error reports from the different entrances of the program to the one current
 * ErrorManager. The fixture installs a manager with a fake poster, and the tests report through
 * the shared reporter, through ErrorReporting and through the hook for uncaught errors, then read
 * what was posted. The reporter keeps no manager of its own, so a manager installed later receives
 * the reports that follow.
 */
#include "core/error/ErrorManagerReporter.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/error/ErrorManager.h"
#include "core/error/ErrorReporting.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/trace/DebugTraceCapture.h"
#include "platform/value/Object.h"
#include "support/FakeErrorReportPoster.h"

using namespace lumi;
using lumi::testing::FakeErrorReportPoster;

namespace {

class ErrorManagerReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager->setReportURL("https://game.test/common/reportError");
        manager->setPoster(poster);
        manager->setTimers(timers);
        ErrorManager::setCurrent(manager);
    }
    void TearDown() override {
        // The current manager and the hook are global to the process. Both are cleared so that the
        // next test doesn't report into this one's objects.
        ErrorManager::setCurrent(nullptr);
        UncaughtErrors::setHook(nullptr);
    }

    // The timers are built on this clock, so it has to be declared before them. Members are
    // destroyed in reverse order, which also lets it outlive the fixture's own hold on them.
    FakeClock clock;
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
    std::shared_ptr<FakeErrorReportPoster> poster = std::make_shared<FakeErrorReportPoster>();
    std::shared_ptr<ErrorManager> manager = std::make_shared<ErrorManager>();
    DebugTraceCapture trace;
};

TEST_F(ErrorManagerReporterTest, a_client_error_of_the_mapper_seam_is_posted_by_the_error_manager_with_its_details) {
    IClientErrorReporter& reporter = ErrorManagerReporter::shared();
    auto details = Object::make();
    details->set("field", Value("level"));
    reporter.reportClientError("DisposeError", "could not dispose", "stack-a", std::string("console"), Value(details));
    ASSERT_EQ(poster->sent.size(), 1u);
    EXPECT_EQ(poster->field(0, "errorname"), "DisposeError");
    EXPECT_EQ(poster->field(0, "message"), "could not dispose");
    EXPECT_EQ(poster->field(0, "stacktrace"), "stack-a");
    EXPECT_EQ(poster->field(0, "consoletrace"), "console");
    // A member of the details object becomes a posted field of its own, beside the standard ones.
    EXPECT_EQ(poster->field(0, "field"), "level");
}

TEST_F(ErrorManagerReporterTest, the_scheduler_seam_and_the_uncaught_hook_reach_the_same_manager) {
    // No reporter is installed by the test itself, yet the report reaches the manager set in
    // SetUp.
    ErrorReporting::current().reportClientError("Timed call", "period", "stack-b", std::nullopt, Value::null());
    ASSERT_EQ(poster->sent.size(), 1u);
    EXPECT_EQ(poster->field(0, "stacktrace"), "stack-b");

    // The application's own uncaught-error path lands in the manager too, whatever the seam.
    UncaughtErrors::setHook(ErrorManager::uncaughtErrorHook());
    UncaughtErrors::runGuarded([] { throw std::runtime_error("listener failed"); });
    // The thrown error has a different stack from "stack-b". A repeated stack would have been
    // counted and not posted, leaving one.
    EXPECT_EQ(poster->sent.size(), 2u);
}

TEST_F(ErrorManagerReporterTest, reports_follow_the_manager_installed_after_the_reporter_was_handed_out) {
    // Fetched while the fixture's manager is still current. The report below must reach the later
    // one, so the lookup has to happen at each call.
    IClientErrorReporter& reporter = ErrorManagerReporter::shared();
    auto later = std::make_shared<ErrorManager>();
    auto laterPoster = std::make_shared<FakeErrorReportPoster>();
    later->setReportURL("https://game.test/common/reportError");
    later->setPoster(laterPoster);
    later->setTimers(timers);
    ErrorManager::setCurrent(later);
    reporter.reportClientError("Late", "m", "stack-c", std::nullopt, Value::null());
    EXPECT_TRUE(poster->sent.empty());
    EXPECT_EQ(laterPoster->sent.size(), 1u);
}

}  // namespace
