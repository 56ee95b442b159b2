/*
 * Checks a signal that holds back dispatches until a set number of them has arrived and then lets
 * that last one through. Passing clears the threshold, so later dispatches go straight to the
 * listeners until setThreshold is called again. Both reset and clear drop the running count, but
 * reset keeps the threshold while clear sets it to 0.
 */
#include "core/signals/CountedSignal.h"

#include <gtest/gtest.h>

namespace lumi {
namespace {

TEST(CountedSignalTest, passes_the_dispatch_that_reaches_the_threshold_then_starts_over) {
    CountedSignal signal(2);
    int passed = 0;
    signal.add([&](const ValueList&) { ++passed; });

    signal.dispatch();
    EXPECT_EQ(passed, 0);
    // One of the two needed dispatches is counted, so 2 - 1 = 1 is left.
    EXPECT_EQ(signal.remaining(), 1);
    signal.dispatch();
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(signal.threshold(), 0);
    EXPECT_EQ(signal.remaining(), 0);
    signal.dispatch();  // threshold 0: at once
    EXPECT_EQ(passed, 2);
}

TEST(CountedSignalTest, threshold_zero_passes_every_dispatch_and_clear_keeps_the_listeners) {
    CountedSignal signal;
    int passed = 0;
    signal.add([&](const ValueList&) { ++passed; });
    signal.dispatch();
    signal.dispatch();
    EXPECT_EQ(passed, 2);

    signal.setThreshold(3);
    // This is the first of three needed dispatches and is held back, so passed stays at 2 and the
    // one after clear makes it 3.
    signal.dispatch();
    signal.clear();
    EXPECT_EQ(signal.threshold(), 0);
    EXPECT_EQ(signal.remaining(), 0);
    signal.dispatch();
    EXPECT_EQ(passed, 3) << "cleared, the listener still hears the next dispatch";
}

TEST(CountedSignalTest, reset_keeps_the_threshold_and_waits_for_all_dispatches_again) {
    CountedSignal signal(2);
    int passed = 0;
    signal.add([&](const ValueList&) { ++passed; });
    signal.dispatch();
    // Discards the one dispatch counted so far, so two more are needed and the second of those
    // passes.
    signal.reset();
    signal.dispatch();
    EXPECT_EQ(passed, 0);
    signal.dispatch();
    EXPECT_EQ(passed, 1);
}

TEST(CountedSignalTest, a_threshold_raised_inside_the_passing_dispatch_is_cleared_after_it) {
    CountedSignal signal(1);
    // The clearing comes after the listeners have run, so a threshold set inside the passing
    // dispatch does not survive it.
    signal.add([&](const ValueList&) { signal.setThreshold(signal.threshold() + 3); });
    signal.dispatch();
    EXPECT_EQ(signal.threshold(), 0);
    EXPECT_EQ(signal.dispatchCount(), 0);
}

TEST(CountedSignalTest, values_after_the_threshold_are_a_name_and_value_types) {
    CountedSignal signal(0, "RestoreCompleteSignal", ValueType::int32());
    EXPECT_EQ(signal.name(), "RestoreCompleteSignal");
    EXPECT_EQ(signal.valueTypes().size(), 1u);
    int got = 0;
    signal.add([&](const ValueList& v) { got = static_cast<int>(*v[0].asInteger()); });
    signal.dispatch(5);
    EXPECT_EQ(got, 5);
}

}  // namespace
}  // namespace lumi
