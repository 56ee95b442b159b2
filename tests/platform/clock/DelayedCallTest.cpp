/*
 * Schedules functions on a FrameClock and moves time by hand to see when they run. A call gathers
 * the seconds of each advance, leaves the clock once its delay is reached, then runs its function.
 */
#include "platform/clock/DelayedCall.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock/FrameClock.h"

using namespace lumi;

TEST(DelayedCallTest, fires_once_when_the_accumulated_time_reaches_the_delay) {
    FrameClock clock;
    int calls = 0;
    auto call = clock.delayCall([&] { ++calls; }, 0.5);
    // Two steps of 0.2 leave 0.4, short of 0.5; the third step of 0.1 reaches it.
    clock.advanceTime(0.2);
    clock.advanceTime(0.2);
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(call->elapsed(), 0.4);
    clock.advanceTime(0.1);
    EXPECT_EQ(calls, 1);
    clock.advanceTime(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(call->isComplete());
}

TEST(DelayedCallTest, it_leaves_the_clock_before_its_function_runs) {
    FrameClock clock;
    std::shared_ptr<DelayedCall> call;
    bool stillHeld = true;
    // The lambda reads call through a reference. That works because the function runs in the later
    // advance, after the assignment.
    call = clock.delayCall([&] { stillHeld = clock.contains(call.get()); }, 1);
    clock.advanceTime(1);
    EXPECT_FALSE(stillHeld);
    EXPECT_EQ(clock.size(), 0u);
}

TEST(DelayedCallTest, a_delay_of_zero_or_less_runs_on_the_next_advance_never_inside_the_scheduling_call) {
    FrameClock clock;
    std::vector<std::string> log;
    // Scheduled from inside an advance: the clock must not run it in the same advance.
    clock.delayCall(
        [&] {
            log.push_back("outer");
            clock.delayCall([&] { log.push_back("zero"); }, 0);
            clock.delayCall([&] { log.push_back("negative"); }, -1);
        },
        0);
    // Even a zero delay does not run during scheduling.
    EXPECT_TRUE(log.empty());
    clock.advanceTime(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    clock.advanceTime(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "zero", "negative"}));
}

TEST(DelayedCallTest, a_cancelled_call_never_runs) {
    FrameClock clock;
    bool ran = false;
    auto call = clock.delayCall([&] { ran = true; }, 0.1);
    call->cancel();
    clock.advanceTime(1);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(clock.contains(call.get()));
    // Without a function there is nothing to schedule, and the result is null.
    EXPECT_EQ(clock.delayCall(nullptr, 1), nullptr);
}
