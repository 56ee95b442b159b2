/*
 * Covers the preloader's progress and byte counts, and the timer that measures elapsed seconds.
 * The tracker is a single shared instance, so the tests that use it reset it first and last to
 * keep counts from leaking between them. The timer is driven by a fake clock, with no real
 * waiting.
 */
#include "core/util/PreloaderProgressTracker.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/schedule/ElapsedTimer.h"
#include "platform/error/Error.h"
#include "platform/time/FakeClock.h"

namespace lumi {
namespace {

// Setting the function reports the current state at once, so 18 increments give 19 calls, from (0,
// 17) to (18, 17). The count is not capped at the total.
TEST(PreloaderProgressTrackerTest, progress_function_hears_every_change_and_counting_passes_the_total) {
    auto& tracker = PreloaderProgressTracker::instance();
    tracker.reset();
    std::vector<std::pair<double, double>> heard;
    tracker.setTotalProgress(17);
    tracker.setPreloaderProgressFunction([&](double c, double t) { heard.emplace_back(c, t); });
    for (int i = 0; i < 18; ++i) tracker.incrementProgress();
    ASSERT_EQ(heard.size(), 19u);
    EXPECT_EQ(heard.front(), (std::pair<double, double>{0, 17}));
    EXPECT_EQ(heard.back(), (std::pair<double, double>{18, 17}));
    tracker.reset();
}

TEST(PreloaderProgressTrackerTest, making_a_second_tracker_is_refused) {
    try {
        PreloaderProgressTracker other;
        FAIL() << "made a second tracker";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Error: Instantiation failed: Use PreloaderProgressTracker.instance instead of new.");
    }
}

// 1048576 + 524288 bytes are 1.5 times 1048576. The first report freezes the tally, so bytes added
// later leave it at 1.5 until a reset.
TEST(PreloaderProgressTrackerTest, bytes_are_tallied_until_the_megabytes_are_reported) {
    auto& tracker = PreloaderProgressTracker::instance();
    tracker.reset();
    tracker.addBytesLoaded(1048576);
    tracker.addBytesLoaded(524288);
    EXPECT_DOUBLE_EQ(tracker.reportMegabytesLoaded(), 1.5);
    tracker.addBytesLoaded(1048576);
    EXPECT_DOUBLE_EQ(tracker.reportMegabytesLoaded(), 1.5) << "counting stopped at the report";
    tracker.reset();
}

// Stopping turns 2700 ms into 2 s. Reading while running folds as well: 1500 ms add 1 s and lose
// 500 ms, so the next 600 ms do not complete another second.
TEST(PreloaderProgressTrackerTest, elapsed_timer_counts_whole_seconds) {
    FakeClock clock;
    ElapsedTimer timer(clock);
    clock.advance(2700);
    timer.stop();
    EXPECT_EQ(timer.elapsedSeconds(), 2);
    clock.advance(5000);
    EXPECT_EQ(timer.elapsedSeconds(), 2) << "a stopped timer keeps its total";
    timer.start();
    clock.advance(1500);
    EXPECT_EQ(timer.elapsedSeconds(), 3);
    clock.advance(600);
    EXPECT_EQ(timer.elapsedSeconds(), 3) << "the folded half second was dropped";
    timer.reset();
    EXPECT_TRUE(timer.running());
    EXPECT_EQ(timer.elapsedSeconds(), 0);
}

}  // namespace
}  // namespace lumi
