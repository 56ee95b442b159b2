/*
 * Drives WallClockTimers with a FakeClock, so time moves just where a test says so. advance makes
 * timers due and poll runs them; the callbacks write to fired, or to a local counter, and the test
 * compares that record with the order or count it expects. Exceptions thrown in callbacks arrive
 * through the UncaughtErrors hook and end up in errors.
 */
#include "platform/time/WallClockTimers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/error/UncaughtErrors.h"
#include "platform/time/FakeClock.h"

using namespace lumi;

class WallClockTimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook is global and captures this, so TearDown has to remove it before the fixture is
        // gone.
        UncaughtErrors::setHook([this](const UncaughtError& e) { errors.push_back(e.message); });
    }
    void TearDown() override { UncaughtErrors::setHook(nullptr); }

    std::function<void()> note(std::string what) {
        return [this, what] { fired.push_back(what); };
    }

    // Declared before timers, which is built on it and so must be destroyed first.
    FakeClock clock;
    WallClockTimers timers{clock};
    std::vector<std::string> fired;
    std::vector<std::string> errors;
};

TEST_F(WallClockTimersTest, due_timers_fire_in_due_order_then_start_order) {
    timers.once(300, note("c"));
    timers.once(100, note("a"));
    timers.once(200, note("b1"));
    timers.once(200, note("b2"));
    timers.once(301, note("late"));
    clock.advance(299);
    timers.poll();
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b1", "b2"}));
    clock.advance(1);
    timers.poll();
    EXPECT_EQ(fired.back(), "c");
    EXPECT_EQ(timers.size(), 1u);
}

TEST_F(WallClockTimersTest, nothing_fires_outside_poll_and_zero_delay_waits_for_the_next_poll) {
    timers.once(0, note("now"));
    clock.advance(1000);
    EXPECT_TRUE(fired.empty());
    timers.poll();
    EXPECT_EQ(fired, std::vector<std::string>{"now"});
}

TEST_F(WallClockTimersTest, a_timer_started_inside_a_callback_fires_on_a_later_poll) {
    WallClockTimers::Id again = 0;
    // Captures by reference, so that the function can pass itself on and again holds the newest
    // id.
    std::function<void()> restart = [&] {
        fired.push_back("tick");
        again = timers.once(0, restart);
    };
    timers.once(0, restart);
    timers.poll();
    // The new timer has no delay and is due already, yet it stays out of the poll that started it;
    // otherwise this would loop forever.
    EXPECT_EQ(fired.size(), 1u);
    timers.poll();
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_TRUE(timers.isActive(again));
}

TEST_F(WallClockTimersTest, cancelling_during_a_poll_stops_self_and_later_timers) {
    WallClockTimers::Id second = 0;
    WallClockTimers::Id self = 0;
    self = timers.repeat(10, [&] {
        fired.push_back("self");
        EXPECT_TRUE(timers.cancel(self));
        EXPECT_TRUE(timers.cancel(second));
    });
    second = timers.once(10, note("second"));
    clock.advance(10);
    timers.poll();
    clock.advance(100);
    timers.poll();
    EXPECT_EQ(fired, std::vector<std::string>{"self"});
    EXPECT_FALSE(timers.cancel(self));
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(WallClockTimersTest, repeating_timer_fires_once_when_late_and_keeps_its_phase) {
    int count = 0;
    timers.repeat(100, [&] { ++count; });
    // Due at 100, 200 and 300, the timer runs once at 350. Its next time stays on the grid, at 400
    // rather than 450.
    clock.advance(350);  // three periods missed
    timers.poll();
    EXPECT_EQ(count, 1);
    clock.advance(49);  // 399: next due at 400
    timers.poll();
    EXPECT_EQ(count, 1);
    clock.advance(1);
    timers.poll();
    EXPECT_EQ(count, 2);
}

TEST_F(WallClockTimersTest, timers_measure_elapsed_time_not_the_system_clock) {
    timers.once(1000, note("due"));
    // A day forward, then back to 0: neither jump may make the timer due or hold it up.
    clock.setWallClockMs(clock.wallClockMs() + 86400000);
    timers.poll();
    EXPECT_TRUE(fired.empty());
    clock.setWallClockMs(0);
    clock.advance(1000);
    timers.poll();
    EXPECT_EQ(fired, std::vector<std::string>{"due"});
}

TEST_F(WallClockTimersTest, a_throwing_callback_reaches_the_hook_and_the_rest_still_run) {
    timers.once(5, [] { throw std::runtime_error("timer broke"); });
    timers.once(5, note("after"));
    int ticks = 0;
    // Runs at 5 and again at 10, so the error before it cost it neither its turn nor its next
    // start.
    timers.repeat(5, [&] { ++ticks; });
    clock.advance(5);
    timers.poll();
    EXPECT_EQ(errors, std::vector<std::string>{"timer broke"});
    EXPECT_EQ(fired, std::vector<std::string>{"after"});
    clock.advance(5);
    timers.poll();
    EXPECT_EQ(ticks, 2);
}

TEST_F(WallClockTimersTest, bad_arguments_are_refused) {
    EXPECT_THROW(timers.repeat(0, [] {}), std::invalid_argument);
    EXPECT_THROW(timers.once(10, nullptr), std::invalid_argument);
    EXPECT_EQ(timers.size(), 0u);
}
