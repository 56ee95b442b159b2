/*
 * Exercises the scheduling calls a MiniProcessManager offers: delays in seconds, delays in frames,
 * repeating timed calls, lookup and removal by name, and purging. Nothing runs until a test
 * advances the manager's clock, so a test first schedules, then advances by chosen amounts and
 * looks at a counter or the log. Failures are observed through a recording error reporter
 * installed before each test.
 */
#include "core/schedule/BaseProcessManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "src/core/support/RecordingErrorReporter.h"
#include "core/schedule/DelayedCallFrames.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/TimedCall.h"
#include "platform/clock/DelayedCall.h"
#include "platform/clock/FrameClock.h"
#include "platform/error/Error.h"

namespace lumi {
namespace {

// A scheduler on a clock the test advances by hand.
class BaseProcessManagerTest : public ::testing::Test {
protected:
    void SetUp() override { reporter = RecordingErrorReporter::install(); }
    // The default step is one frame at 60 frames per second, which is enough to fire a call
    // scheduled with delay 0.
    void advance(double seconds = 1.0 / 60) { manager->clock().advanceTime(seconds); }

    // Members are destroyed in reverse order, so this one outlives the manager and the reporter
    // pointer.
    ErrorReportingReset reset;
    std::shared_ptr<RecordingErrorReporter> reporter;
    // It must be owned by a shared pointer, as scheduling on a manager without such an owner
    // throws.
    std::shared_ptr<MiniProcessManager> manager = std::make_shared<MiniProcessManager>();
    std::vector<std::string> log;
};

TEST_F(BaseProcessManagerTest, delay_call_zero_runs_on_the_next_advance_in_scheduling_order) {
    manager->delayCall(
        [&] {
            log.push_back("outer");
            manager->delayCall([&] { log.push_back("a"); }, 0);
            manager->delayCall([&] { log.push_back("b"); }, 0);
        },
        0);
    advance();
    EXPECT_EQ(log, std::vector<std::string>{"outer"}) << "calls scheduled during an advance wait for the next";
    advance();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "a", "b"}));
}

TEST_F(BaseProcessManagerTest, a_delay_of_zero_or_less_is_the_smallest_positive_delay) {
    for (double delay : {0.0, -1.0, -0.0}) {
        int calls = 0;
        auto call = manager->delayCall([&] { ++calls; }, delay);
        ASSERT_TRUE(call);
        EXPECT_GT(call->delay(), 0.0);
        // Even a nanosecond exceeds the tiny delay that zero and negative values are turned into.
        advance(1e-9);
        EXPECT_EQ(calls, 1) << delay;
    }
}

TEST_F(BaseProcessManagerTest, delay_call_accumulates_clock_time_until_its_delay) {
    int calls = 0;
    manager->delayCall([&] { ++calls; }, 1.0);
    advance(0.6);
    EXPECT_EQ(calls, 0);
    advance(0.4);
    EXPECT_EQ(calls, 1);
    advance(5);
    EXPECT_EQ(calls, 1) << "one-shot";
}

TEST_F(BaseProcessManagerTest, no_function_schedules_nothing_and_returns_none) {
    EXPECT_EQ(manager->delayCall(nullptr, 0), nullptr);
    EXPECT_EQ(manager->delayCallNamed(nullptr, 0, "x"), nullptr);
    EXPECT_EQ(manager->delayCallFrames(nullptr, 0), nullptr);
    EXPECT_EQ(manager->timedCall(nullptr, 1), nullptr);
    EXPECT_EQ(manager->profile(), "");
    // Refused calls must leave nothing behind on the clock, not merely return null.
    EXPECT_EQ(manager->clock().size(), 0u);
}

TEST_F(BaseProcessManagerTest, delay_call_frames_fires_on_advance_frames_plus_one) {
    struct Case {
        // The fraction is dropped and a negative count acts as 0, so 2.9 counts as 2 and fires on
        // the third advance, and -3 fires on the first.
        double frames;
        int firesOn;
    } cases[] = {{0, 1}, {2, 3}, {2.9, 3}, {1, 2}, {-3, 1}};
    for (const auto& c : cases) {
        int firedOn = 0;
        int advances = 0;
        // The callback reads the loop counter by reference, so it records the number of the
        // advance it fires in. It must fire within the five advances, before the locals it refers
        // to go out of scope.
        manager->delayCallFrames([&] { firedOn = advances; }, c.frames);
        // Advancing by zero seconds shows that frames are counted by advances and not by elapsed
        // time.
        for (advances = 1; advances <= 5; ++advances) advance(0);
        EXPECT_EQ(firedOn, c.firesOn) << c.frames;
    }
}

TEST_F(BaseProcessManagerTest, timed_call_runs_once_per_advance_and_carries_the_remainder) {
    int calls = 0;
    auto call = manager->timedCall([&] { ++calls; }, 1);
    ASSERT_TRUE(call);
    // Two whole periods fit into 2.5 s, yet the call runs once. The remainder of 0.5 is kept and
    // the second period is not made up later, so another 0.5 s gives the next run.
    advance(2.5);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(call->accumulated(), 0.5);
    advance(0.5);
    EXPECT_EQ(calls, 2);
    EXPECT_DOUBLE_EQ(call->accumulated(), 0.0);
    advance(0.7);
    // Without the reset, 0.7 + 0.7 = 1.4 would pass the period of 1 and run the call a third time.
    call->reset();
    advance(0.7);
    EXPECT_EQ(calls, 2) << "reset dropped the 0.7 s gathered";
    EXPECT_TRUE(manager->contains(call.get())) << "it never leaves by itself";
}

TEST_F(BaseProcessManagerTest, timed_call_with_a_period_that_is_not_positive_is_refused_and_reported) {
    for (double period : {0.0, -1.0, std::nan("")}) {
        // Reports pile up across the loop, so they are cleared for the count of one to hold for
        // each period.
        reporter->reports.clear();
        EXPECT_EQ(manager->timedCallNamed([] {}, period, "poll"), nullptr) << period;
        ASSERT_EQ(reporter->reports.size(), 1u);
        EXPECT_EQ(reporter->reports[0].name, "Timed call period must be greater than 0.");
    }
    EXPECT_EQ(manager->clock().size(), 0u);
    // Built directly, a TimedCall throws on a bad period, whereas the manager reports it and
    // returns null. A refused setTime leaves the old period in place.
    EXPECT_THROW(TimedCall([] {}, 0), Error);
    TimedCall ok([] {}, 1);
    EXPECT_THROW(ok.setTime(-2), Error);
    EXPECT_EQ(ok.period(), 1);
}

TEST_F(BaseProcessManagerTest, calls_of_one_name_both_run_and_remove_by_name_removes_one) {
    manager->delayCallNamed([&] { log.push_back("1"); }, 0, "x");
    manager->delayCallNamed([&] { log.push_back("2"); }, 0, "x");
    EXPECT_EQ(manager->profile(), "x\nx\n");
    EXPECT_TRUE(manager->removeByName("x"));
    advance();
    // Only the number of runs is checked, so the test does not fix which of the two calls of that
    // name is removed.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(BaseProcessManagerTest, empty_or_no_name_removes_nothing) {
    manager->delayCall([&] { log.push_back("unnamed"); }, 0);
    EXPECT_FALSE(manager->removeByName(""));
    EXPECT_FALSE(manager->removeByName(std::optional<std::string_view>()));
    EXPECT_FALSE(manager->removeByName("unknown"));
    // The unnamed call still has its line in the profile, but an empty name cannot be used to find
    // it.
    EXPECT_EQ(manager->profile(), "\n") << "an unnamed object gives an empty line";
    advance();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(BaseProcessManagerTest, a_fired_call_leaves_the_records) {
    auto call = manager->delayCallNamed([] {}, 0, "done");
    EXPECT_TRUE(manager->contains(call.get()));
    advance();
    EXPECT_FALSE(manager->contains(call.get()));
    EXPECT_FALSE(manager->removeByName("done"));
    EXPECT_EQ(manager->profile(), "");
}

TEST_F(BaseProcessManagerTest, remove_takes_an_object_off_at_once) {
    auto call = manager->delayCall([&] { log.push_back("ran"); }, 0);
    manager->remove(call.get());
    EXPECT_FALSE(manager->contains(call.get()));
    advance();
    EXPECT_TRUE(log.empty());
}

TEST_F(BaseProcessManagerTest, an_object_removed_during_an_advance_is_not_advanced_again) {
    std::shared_ptr<DelayedCall> second;
    // The variable is captured by reference because the second call does not exist yet. This call
    // is scheduled first, so it runs first and removes the other before its turn in the same
    // advance.
    manager->delayCall([&] { manager->remove(second.get()); }, 0);
    second = manager->delayCall([&] { log.push_back("second"); }, 0);
    advance();
    advance();
    EXPECT_TRUE(log.empty());
}

TEST_F(BaseProcessManagerTest, a_throwing_call_goes_to_the_uncaught_path_and_the_next_still_runs) {
    manager->delayCall([] { throw Error("scheduled failure"); }, 0);
    manager->delayCall([&] { log.push_back("next"); }, 0);
    advance();
    // The exception does not escape advance(); its message ends up with the reporter, and the rest
    // of the frame goes on.
    EXPECT_EQ(reporter->uncaught, std::vector<std::string>{"scheduled failure"});
    EXPECT_EQ(log, std::vector<std::string>{"next"});
}

TEST_F(BaseProcessManagerTest, purge_unschedules_everything) {
    manager->delayCallNamed([&] { log.push_back("delayed"); }, 0, "a");
    manager->timedCall([&] { log.push_back("timed"); }, 0.01);
    manager->purge();
    EXPECT_EQ(manager->profile(), "");
    // One second is well past both delays, so an empty log means the calls are gone and not merely
    // waiting.
    advance(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(BaseProcessManagerTest, a_scheduler_not_owned_by_a_shared_pointer_refuses_to_schedule) {
    MiniProcessManager loose;
    EXPECT_THROW(loose.delayCall([] {}, 0), Error);
    // The refusal comes without a half-made entry: the clock is still empty after the exception.
    EXPECT_EQ(loose.clock().size(), 0u);
}

}  // namespace
}  // namespace lumi
