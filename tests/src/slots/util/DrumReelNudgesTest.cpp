/*
 * Checks nudges, which move landed reels by a few entries without a spin. Each test lands the
 * reels at 10, hands nudgeReels() a list of signed steps by reel and runs frames until the reels
 * stand again. A nudged reel goes from NUDGE_REQ through NUDGING, once it has run past its target,
 * to STOPPED, and the completion signal follows one frame after the last landing. The fixture
 * records that signal in a list that lasts for a whole test, so tests that loop over cases must
 * empty it or expect it empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "src/slots/support/DrumReelBed.h"

namespace lumi::testing {
namespace {

class DrumReelNudgesTest : public DrumReelBed {
protected:
    // The signal is raised while a frame is still running, when steps counts only the finished
    // ones; hence the + 1.
    DrumReelNudgesTest() {
        // Written down with the number of the frame it comes in.
        nudgesComplete->add([this](const ValueList&) { completeSteps.push_back(steps + 1); });
    }
    // Every reel landed at 10 (initial stops), the window S10, S11, S0.
    void make() { makeEngine([](DrumReel&) {}, {10, 10, 10, 10, 10}); }
    // Returns the debug lines about nudges in the order they were written and leaves out other
    // debug output.
    std::vector<std::string> debugLines() const {
        std::vector<std::string> out;
        for (const auto& line : bed.consoleLines("DEBUG"))
            if (line.find("nudging") != std::string::npos) out.push_back(line);
        return out;
    }

    std::vector<int> completeSteps;
};

// Nudging down from 10 to 9, the reel passes 9, swings to 8.6 and comes back up. Nudging up to 11,
// it passes 12, one beyond its target, swings to 12.4 and comes back down to 12.03 before it is
// set to 11. The longer way explains why the upward nudge takes 51 frames and the downward one 41.
TEST_F(DrumReelNudgesTest, a_nudge_of_one_step_either_way_enters_nudging_past_the_index_and_lands_on_it) {
    struct Case {
        int32_t nudge;
        int enterFrame;
        double enterPosition;
        double extreme;
        int landFrame;
        int32_t landing;
        double lastPosition;  // NaN: not checked
    };
    for (const Case& c : {Case{-1, 20, 8.95, 8.6, 41, 9, NAN}, Case{1, 30, 12.05, 12.4, 51, 11, 12.03}}) {
        SCOPED_TRACE(c.nudge);
        make();
        engine->nudgeReels({c.nudge});
        EXPECT_EQ(reel(0).state, "NUDGE_REQ");
        // A positive nudge raises the position, which is direction -1; forward reels run with
        // falling positions.
        EXPECT_EQ(engine->reelDirection(0), c.nudge > 0 ? -1 : 1);
        // The bed's strip has 12 entries: positions past its end are read on from 12.
        const auto position = [&] { return reel(0).offset < 5 ? reel(0).offset + 12 : reel(0).offset; };
        const int entered = stepUntil([&] { return reel(0).state == "NUDGING"; });
        EXPECT_EQ(entered, c.enterFrame);
        EXPECT_NEAR(position(), c.enterPosition, 0.01);
        double extreme = position(), last = position();
        // The condition also records the path. It returns before recording once the reel is
        // STOPPED, so last keeps the position just before the landing. The frames counted here
        // start at the change to NUDGING, so entered is added.
        const int landed = entered + stepUntil([&] {
            if (reel(0).state == "STOPPED") return true;
            last = position();
            extreme = c.nudge < 0 ? std::min(extreme, last) : std::max(extreme, last);
            return false;
        });
        EXPECT_EQ(landed, c.landFrame);
        EXPECT_NEAR(extreme, c.extreme, 0.01);
        EXPECT_EQ(reel(0).offset, c.landing);
        if (!std::isnan(c.lastPosition)) {
            EXPECT_NEAR(last, c.lastPosition, 0.01);
        }
        step();  // the completion, before the next engine takes the signal
        engine->destroy();
        engine.reset();
    }
}

TEST_F(DrumReelNudgesTest, nudged_reels_land_without_reel_events_and_complete_on_the_next_frame) {
    make();
    engine->nudgeReels({0, 1, 0, 0, -2});
    EXPECT_EQ(debugLines(), (std::vector<std::string>{"reels 1 nudging from 10 to 11", "reels 4 nudging from 10 to 8"}));
    int lastLanding = 0;
    for (int i = 0; i < 200 && completeSteps.empty(); ++i) {
        step();
        // Nudged reels leave STOPPED within nudgeReels() itself, so finding both STOPPED here
        // means that they have landed, not that they have yet to start.
        if (reel(1).state == "STOPPED" && reel(4).state == "STOPPED" && lastLanding == 0) lastLanding = steps;
    }
    ASSERT_EQ(completeSteps.size(), 1u);
    EXPECT_EQ(completeSteps[0], lastLanding + 1);
    EXPECT_EQ(std::vector<double>({reel(0).offset, reel(1).offset, reel(2).offset, reel(3).offset, reel(4).offset}),
              std::vector<double>({10, 11, 10, 10, 8}));
    EXPECT_EQ(shown(4), (std::vector<std::string>{"S8", "S9", "S10"}));
    EXPECT_TRUE(landings.empty());
    // Reel 1 ran with direction -1 for its upward nudge, so this also shows that it was set back.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine->reelDirection(i), 1);
    // The direction reset took itself off the signal: later free-spin directions stay.
    engine->setReelsDirection({-1, 1, 1, 1, 1});
    // Raises the signal by hand. A reset that was still listening would turn reel 0 back to 1.
    nudgesComplete->dispatch();
    EXPECT_EQ(engine->reelDirection(0), -1);
}

TEST_F(DrumReelNudgesTest, nudges_that_move_nothing_raise_nothing) {
    // The lists hold zeros only, a step for a sixth reel that does not exist, and nothing at all.
    for (const auto& nudges : {std::vector<int32_t>{0, 0, 0, 0, 0}, std::vector<int32_t>{0, 0, 0, 0, 0, 3},
                               std::vector<int32_t>{}}) {
        SCOPED_TRACE(nudges.size());
        make();
        engine->nudgeReels(nudges);
        // A nudge of one step lands within 51 frames, so 120 leave ample time for an unwanted one
        // to show.
        step(120);
        EXPECT_TRUE(completeSteps.empty());
        for (int i = 0; i < 5; ++i) EXPECT_EQ(reel(i).offset, 10);
        EXPECT_TRUE(debugLines().empty());
        engine->destroy();
        engine.reset();
    }
}

TEST_F(DrumReelNudgesTest, a_nudge_beyond_the_strip_lands_inside_it) {
    struct Case {
        int32_t nudge;
        int32_t landing;
        std::vector<std::string> window;
    };
    // Targets wrap on the 12 entries: 10 + 25 = 35 gives 11, 10 - 13 = -3 gives 9, and 10 - 24 =
    // -14 gives 10. The last one ends where it began but still counts as a move and completes,
    // unlike a nudge of 0.
    for (const Case& c : {Case{25, 11, {"S11", "S0", "S1"}}, Case{-13, 9, {"S9", "S10", "S11"}},
                          Case{-24, 10, {"S10", "S11", "S0"}}}) {
        SCOPED_TRACE(c.nudge);
        make();
        // The list still holds the previous case's completion, which would end the wait below too
        // early.
        completeSteps.clear();
        engine->nudgeReels({c.nudge});
        EXPECT_EQ(reel(0).stop, c.landing);
        ASSERT_GT(stepUntil([&] { return !completeSteps.empty(); }), 0);
        EXPECT_EQ(reel(0).offset, c.landing);
        EXPECT_EQ(shown(0), c.window);
        engine->destroy();
        engine.reset();
    }
}

TEST_F(DrumReelNudgesTest, a_nudge_past_the_padding_shows_the_render_strip_beyond_the_rewritten_stretch) {
    make();
    fullSpin(10);
    stopAt({5, 5, 5, 5, 5}, true);
    ASSERT_GT(stepUntil([&] { return reel(0).state == "STOPPED"; }), 0);
    ASSERT_EQ(shown(0), (std::vector<std::string>{"S5", "S6", "S7"}));
    // Read before the nudge, because nudgeReels() overwrites stop with its own target. The checks
    // below subtract from it without wrapping, so it has to be at least 3.
    const int32_t landing = reel(0).stop;
    engine->nudgeReels({-3});
    ASSERT_GT(stepUntil([&] { return !completeSteps.empty(); }), 0);
    EXPECT_EQ(reel(0).offset, landing - 3);
    // The top two rows come from the strip's own entries, the third is the rewritten row above
    // the landed window.
    EXPECT_EQ(shown(0), (std::vector<std::string>{"S" + std::to_string(landing - 3), "S" + std::to_string(landing - 2), "S4"}));
}

}  // namespace
}  // namespace lumi::testing
