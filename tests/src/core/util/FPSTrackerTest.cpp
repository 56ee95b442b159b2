/*
 * Drives an FPSTracker with a fake clock and hand-made enter-frame events, then reads the latest
 * rate, the mean and the period count. Rates are kept in a ring of ten slots, so older frames drop
 * out of the mean. The clock has to move before each event is dispatched.
 */
#include "core/util/FPSTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "platform/display/EnterFrameEvent.h"
#include "platform/time/FakeClock.h"

namespace lumi {
namespace {

class FPSTrackerTest : public ::testing::Test {
protected:
    // Takes frame lengths in milliseconds and gives the event the same length in seconds. A frame
    // of 16 reads as 1000 / 16 = 62.5 frames per second.
    void frames(std::initializer_list<int64_t> deltas) {
        for (int64_t d : deltas) {
            clock.advance(d);
            EnterFrameEvent e(d / 1000.0);
            tracker->dispatchEvent(e);
        }
    }
    FakeClock clock;
    // The tracker is built from clock, so clock must stay declared above it.
    std::shared_ptr<FPSTracker> tracker = std::make_shared<FPSTracker>(clock);
};

TEST_F(FPSTrackerTest, the_latest_rate_and_the_mean_of_the_frames_so_far) {
    EXPECT_TRUE(std::isnan(tracker->fps()));
    EXPECT_EQ(tracker->averageFps(), 0) << "a mean that is not a number reads 0";
    frames({16, 20, 25});
    EXPECT_DOUBLE_EQ(tracker->fps(), 40);
    EXPECT_DOUBLE_EQ(tracker->averageFps(), (62.5 + 50 + 40) / 3);
    EXPECT_EQ(tracker->frameIndex(), 3);
    EXPECT_EQ(FPSTracker::instance(), tracker.get());
}

TEST_F(FPSTrackerTest, the_ring_wraps_after_ten_frames_and_keeps_the_last_ten) {
    frames({100, 100, 100, 100, 100, 100, 100, 100, 100});
    EXPECT_EQ(tracker->frameIndex(), 9);
    frames({50});
    // The index names the slot to be written next, so after ten frames it is back at 0 and the
    // newest rate sits in slot 9.
    EXPECT_EQ(tracker->frameIndex(), 0);
    EXPECT_DOUBLE_EQ(tracker->fps(), 20) << "slot 9 when the index is 0";
    EXPECT_DOUBLE_EQ(tracker->averageFps(), (9 * 10 + 20) / 10.0);
    // This overwrites the oldest rate of 10, moving the mean from 11 to 12.
    frames({50});
    EXPECT_DOUBLE_EQ(tracker->averageFps(), (8 * 10 + 2 * 20) / 10.0);
}

TEST_F(FPSTrackerTest, a_frame_of_zero_duration_is_an_infinite_rate) {
    frames({16, 0});
    EXPECT_TRUE(std::isinf(tracker->fps()));
    EXPECT_TRUE(std::isinf(tracker->averageFps()));
}

TEST_F(FPSTrackerTest, periods_of_fifteen_seconds_count_to_four_and_start_over) {
    // 150 frames of one second make 150 seconds, which is ten periods of fifteen.
    for (int i = 0; i < 150; ++i) frames({1000});
    EXPECT_EQ(tracker->periodCount(), 2);  // 10 periods: 4 + 4 + 2
}

}  // namespace
}  // namespace lumi
