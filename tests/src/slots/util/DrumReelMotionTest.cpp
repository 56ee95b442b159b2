// The drum reel's motion at exactly 60 frames per second with the default settings: speeds,
// the one-frame clamp, the landing of a full-speed reel, wind-back and reverse reels.
#include <gtest/gtest.h>

#include <cmath>

#include "src/slots/support/DrumReelBed.h"

namespace lumi::testing {
namespace {

using R = ReelRenderData;

class DrumReelMotionTest : public DrumReelBed {};

// Frame 19 is checked as well as frame 20, so reaching top speed a frame early fails too. The
// extra frame after that shows the speed does not climb past 6.
TEST_F(DrumReelMotionTest, a_starting_reel_reaches_top_speed_in_20_frames_and_a_long_frame_moves_at_most_0_99_step) {
    makeEngine();
    engine->spin();
    step();  // the starts run, the reels begin at speed 0
    EXPECT_EQ(reel(0).state, R::REEL_STATE_SPINNING);
    step(18);
    EXPECT_LT(reel(0).speed, 6 - 0.1) << "19 frames";
    step();
    EXPECT_NEAR(reel(0).speed, 6, 1e-9) << "20 frames";
    step();
    EXPECT_NEAR(reel(0).speed, 6, 1e-9) << "capped";

    const double before = reel(0).offset;
    // Half a second at speed 6 would be 3 entries, but one call may move the reel by no more than
    // 0.99.
    engine->advanceTime(0.5);
    double moved = before - reel(0).offset;
    // The reel may have wrapped past 0: from 0.4 to 11.41 the difference is -11.01, and adding 12
    // gives 0.99.
    if (moved < 0) moved += 12;
    EXPECT_NEAR(moved, 0.99, 1e-9) << "not 3 steps";
}

TEST_F(DrumReelMotionTest, a_full_speed_reel_stopped_at_10_lands_on_7_with_its_overshoot) {
    makeEngine();
    fullSpin(10);
    stopAt({3, 3, 3, 3, 3});
    // Requests the stop in this very frame, without the wait of a normal stop, so the frame
    // numbers below count from the request. The target is the position 10 less the 3 rows.
    engine->stopReelExplicit(0);
    EXPECT_EQ(reel(0).state, R::REEL_STATE_STOP_REQUESTED);
    EXPECT_EQ(reel(0).stop, 7);
    int stopping = 0, landed = 0;
    double lowest = 100, beforeLanding = 0;
    for (int frame = 1; frame <= 80 && !landed; ++frame) {
        const double before = reel(0).offset;
        engine->advanceTime(FRAME);
        // At 0.1 a frame the reel is at 7 after 30 frames and past it in frame 31, where braking
        // begins. It overshoots to 6.55, comes back up to 6.99 and is then set to exactly 7.
        if (!stopping && reel(0).state == R::REEL_STATE_STOPPING) stopping = frame;
        if (stopping) lowest = std::min(lowest, reel(0).offset);
        if (reel(0).state == R::REEL_STATE_STOPPED) {
            landed = frame;
            beforeLanding = before;
        }
    }
    EXPECT_EQ(stopping, 31);
    EXPECT_NEAR(lowest, 6.55, 0.01);
    EXPECT_EQ(landed, 54) << "0.9 s after the request";
    EXPECT_NEAR(beforeLanding, 6.99, 0.01);
    EXPECT_EQ(reel(0).offset, 7) << "exactly";
    // The offset is 7 but the symbols start at S3: the entries from the server's stop 3 were
    // written into the render strip at the landing position.
    EXPECT_EQ(shown(0), (std::vector<std::string>{"S3", "S4", "S5"})) << "the machine strip from the server's stop";
}

TEST_F(DrumReelMotionTest, wind_back_from_10_turns_at_11_11_and_passes_10_again_in_frame_67) {
    makeEngine([](DrumReel& d) { d.cockbackAcceleration = 0.1; });
    engine->spin();
    // Set after spin() and before the first frame, so the whole wind-back starts from 10. Its top
    // of 11.11 stays below 12, so no wrap has to be undone here.
    reel(0).offset = 10;
    int spinning = 0, passed = 0;
    double atTurn = 0, highest = 0;
    for (int frame = 1; frame <= 100 && !passed; ++frame) {
        step();
        highest = std::max(highest, reel(0).offset);
        if (!spinning) {
            // Every reel winds back alike: the last one turns in the same frame as reel 0.
            EXPECT_EQ(engine->quickStopEnabled(), reel(0).state == R::REEL_STATE_SPINNING) << "frame " << frame;
        }
        // The state changes just after the top: at 11.015 the reel is already about 0.1 below its
        // highest point and running forward.
        if (!spinning && reel(0).state == R::REEL_STATE_SPINNING) {
            spinning = frame;
            atTurn = reel(0).offset;
        }
        if (spinning && reel(0).offset < 10) passed = frame;
    }
    EXPECT_EQ(spinning, 39);
    EXPECT_NEAR(atTurn, 11.015, 0.01);
    EXPECT_NEAR(highest, 11.11, 0.01);
    EXPECT_EQ(passed, 67);
    EXPECT_TRUE(engine->quickStopEnabled()) << "every reel spins forward";
}

}  // namespace
}  // namespace lumi::testing
