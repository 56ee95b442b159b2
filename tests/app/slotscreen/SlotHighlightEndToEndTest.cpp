// Win highlighting on the local game server: a scripted answer with two line wins, the reels
// stopped on it as the flow's spin states will, then the screen's standard highlight: every
// winning box at once, then one win at a time, each box at its cell of the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/texture/PixelBuffer.h"
#include "SlotScreenRun.h"

namespace lumi::testing {
namespace {

// The demo window: the reels' clip at (524, 250), cells of 200, on a stage of 2048 drawn 1280
// pixels wide.
constexpr double WINDOW_X = 524;
constexpr double WINDOW_Y = 250;
constexpr double CELL = 200;
constexpr double PIXELS_PER_POINT = 1280.0 / 2048.0;
// The flat colours of the demo's symbols.
constexpr uint32_t LEMON = 0xF0F060;
constexpr uint32_t PLUM = 0x8040C0;
constexpr uint32_t CHERRY = 0x20D0D0;

// Rows (top to bottom): Lemon Lemon Lemon Seven Cherry / Plum Plum Plum Bar Plum /
// Cherry Lemon Bar Lemon Cherry; the server pays the two runs of three it is told to.
constexpr const char* kStops = "4,9,8,5,4";
constexpr const char* kTwoWins = R"([
    {"outcome": "win", "payline": [0, 0, 0, 0, 0], "symbols": ["Lemon", "Lemon", "Lemon"], "payout": 600, "multiplier": 1,
     "win": {"payout": 600, "align": "left", "symbols": ["Lemon", "Lemon", "Lemon"], "payline": [[0, 0], [1, 0], [2, 0]]}},
    {"outcome": "win", "payline": [1, 1, 1, 1, 1], "symbols": ["Plum", "Plum", "Plum"], "payout": 400, "multiplier": 1,
     "win": {"payout": 400, "align": "left", "symbols": ["Plum", "Plum", "Plum"], "payline": [[0, 1], [1, 1], [2, 1]]}}])";

class SlotHighlightEndToEndTest : public SlotScreenRun {
protected:
    // The colour drawn at the middle of the cell, as 0xRRGGBB.
    static uint32_t colourAt(const PixelBuffer& frame, int reel, int row) {
        const int x = static_cast<int>((WINDOW_X + reel * CELL + CELL / 2) * PIXELS_PER_POINT);
        const int y = static_cast<int>((WINDOW_Y + row * CELL + CELL / 2) * PIXELS_PER_POINT);
        return frame.pixel(x, y) & 0xFFFFFF;
    }
    // Whether the cell shows its symbol's own colour, nothing drawn over it.
    static bool plain(const PixelBuffer& frame, int reel, int row, uint32_t symbol) {
        const uint32_t shown = colourAt(frame, reel, row);
        for (int shift : {0, 8, 16}) {
            if (std::abs(int((shown >> shift) & 0xFF) - int((symbol >> shift) & 0xFF)) > 8) return false;
        }
        return true;
    }
};

TEST_F(SlotHighlightEndToEndTest, two_line_wins_are_boxed_together_at_their_cells_then_one_at_a_time) {
    signIn();
    playDemoMachine();
    frames(40);
    scriptSpin({{"stops", kStops}, {"outcomes", kTwoWins}});
    auto answer = spinOnce();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->outcomes.size(), 2u);
    EXPECT_EQ(answer->payout, 1000);
    ASSERT_TRUE(untilReelsStopped());
    frames(10);
    auto screen = slotScreen();
    const PixelBuffer stopped = savePng("highlight-stopped.png");
    EXPECT_TRUE(plain(stopped, 0, 0, LEMON));
    EXPECT_TRUE(plain(stopped, 0, 1, PLUM));

    // As the flow's paylines state will ask for it: repeating, without a callback.
    screen->highlightMBallStyle(&answer->outcomes, 0);
    frames(30);  // within the 1.5 s overview
    const PixelBuffer overview = savePng("highlight-overview.png");
    for (int reel = 0; reel < 3; ++reel) {
        EXPECT_FALSE(plain(overview, reel, 0, LEMON)) << "boxed: reel " << reel << " row 0";
        EXPECT_FALSE(plain(overview, reel, 1, PLUM)) << "boxed: reel " << reel << " row 1";
    }
    EXPECT_TRUE(plain(overview, 4, 0, CHERRY)) << "not a winning cell";
    EXPECT_TRUE(plain(overview, 4, 2, CHERRY)) << "not a winning cell";
    expectMatchesGolden(overview, "app/slotscreen/golden/highlight-overview.png");

    frames(60);  // into the first win's own step
    const PixelBuffer step = savePng("highlight-step.png");
    EXPECT_NE(plain(step, 0, 0, LEMON), plain(step, 0, 1, PLUM)) << "one win at a time";
    EXPECT_TRUE(plain(step, 4, 0, CHERRY));

    // The skip ends it and clears the boxes.
    screen->killHighlightLines();
    frames(2);
    const PixelBuffer skipped = savePng("highlight-skipped.png");
    EXPECT_TRUE(plain(skipped, 0, 0, LEMON));
    EXPECT_TRUE(plain(skipped, 0, 1, PLUM));
}

}  // namespace
}  // namespace lumi::testing
