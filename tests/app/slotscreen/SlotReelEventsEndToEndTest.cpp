// The slot screen's reel events on the local game server, the test playing the flow's part in
// the spin (see SlotScreenRun::spinOnce) with answers the server's script control gives: bonus
// symbols landing on reels 0 and 2 of the demo machine's bonus reels 0, 2 and 4, the free-spin
// transitions in and out, and the theme's reel-match sequence holding the reels until it ends
// (a bonus symbol on the last reel starts it, a rule of the theme's reel script).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/schedule/MiniProcessManager.h"
#include "platform/display/DisplayObject.h"
#include "SlotScreenRun.h"

namespace lumi::testing {
namespace {

// The demo window: the reels' clip at (524, 250), cells of 200.
constexpr double WINDOW_X = 524;
constexpr double WINDOW_Y = 250;
constexpr double CELL = 200;

class SlotReelEventsEndToEndTest : public SlotScreenRun {
protected:
    void SetUp() override {
        SlotScreenRun::SetUp();
        signIn();
        playDemoMachine();
        frames(40);
    }
    // A control of the screen; none once the screen is gone.
    std::shared_ptr<DisplayObject> control(const std::string& name) {
        auto screen = slotScreen();
        return screen ? screen->getControl(name) : nullptr;
    }
    std::string context(const char* name) {
        auto screen = slotScreen();
        const Value v = screen ? screen->getContextValue(name) : Value();
        if (auto text = v.asString()) return std::string(*text);
        if (auto n = v.asNumber()) return std::to_string(static_cast<int>(*n));
        return "<none>";
    }
};

TEST_F(SlotReelEventsEndToEndTest, bonus_symbols_on_reels_0_and_2_frame_their_cells_until_reel_4_stops_without_one) {
    // Rows (top to bottom): Seven Plum Bell Lemon Lemon / Lemon Bell Plum Seven Bell /
    // Bonus Lemon Bonus Plum Cherry.
    scriptSpin({{"stops", "24,3,29,0,2"}, {"outcomes", "[]"}});
    std::vector<int> framed;
    double frameX = 0, frameY = 0;
    bool kept = false;
    auto watch = [&] {
        for (int reel = 0; reel < 5; ++reel) {
            auto frame = control("AntiBonusBG_" + std::to_string(reel));
            if (!frame || !frame->visible() || std::find(framed.begin(), framed.end(), reel) != framed.end()) continue;
            framed.push_back(reel);
            if (reel == 2) {
                frameX = frame->x();
                frameY = frame->y();
            }
        }
        auto second = control("AntiBonusBG_2");
        if (!kept && framed.size() == 2 && second && second->alpha() >= 1) {
            kept = true;
            savePng("reel-events-bonus-frames.png");
        }
    };
    auto answer = spinOnce(watch);
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer->window)[2][0], "Bonus");
    EXPECT_EQ((*answer->window)[2][2], "Bonus");
    ASSERT_TRUE(untilReelsStopped(watch));
    EXPECT_EQ(framed, (std::vector<int>{0, 2})) << "in stop order, and none on reel 4";
    EXPECT_EQ(context("anticipationType"), "bonus");
    // Centred on row 2 of reel 2.
    EXPECT_EQ(frameX, WINDOW_X + 2 * CELL + CELL / 2);
    EXPECT_EQ(frameY, WINDOW_Y + 2 * CELL + CELL / 2);
    // Reel 4 stopped without one: 2 + 0 < 3, and the frames fade out.
    frames(45);
    ASSERT_TRUE(control("AntiBonusBG_0") && control("AntiBonusBG_2"));
    EXPECT_FALSE(control("AntiBonusBG_0")->visible());
    EXPECT_FALSE(control("AntiBonusBG_2")->visible());
    savePng("reel-events-bonus-stopped.png");
}

TEST_F(SlotReelEventsEndToEndTest, a_free_spin_award_plays_the_transition_in_onto_the_free_reels_and_out_again) {
    scriptSpin({{"stops", "10,2,25,0,2"},
                {"outcomes", R"([{"outcome": "scatter", "payout": 20000, "freeSpins": 5, "symbols": ["Scatter", "Scatter", "Scatter"],
                                  "win": {"payout": 20000, "align": "any", "payline": [[0, 0], [1, 0], [2, 1]]}}])"}});
    auto answer = spinOnce();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->freeSpinsAwarded, 5);
    ASSERT_TRUE(untilReelsStopped());
    EXPECT_EQ(context("PayoutType"), "FreeSpinsPayout");

    // As the flow's free-spin intro asks for it.
    auto screen = slotScreen();
    int ins = 0, outs = 0;
    auto in = screen->freeSpinTransitionInCompleteSignal().add([&ins](const ValueList&) { ++ins; });
    auto out = screen->freeSpinTransitionOutCompleteSignal().add([&outs](const ValueList&) { ++outs; });
    screen->setContextValue("numberFreeSpins", Value(answer->freeSpinsAwarded));
    screen->playFreeSpinTransitionInAnimation(false);
    ASSERT_TRUE(runUntil([&] { return ins > 0; }));
    EXPECT_EQ(screen->activeReelSetIndex(), 1) << "the free reels";
    frames(5);
    expectMatchesGolden(savePng("reel-events-free-spins-in.png"), "app/slotscreen/golden/reel-events-free-spins-in.png");

    screen->hideFreeSpinTransition(false);
    ASSERT_TRUE(runUntil([&] { return control("FreeSpin_Intro") && !control("FreeSpin_Intro")->visible(); }));
    screen->playFreeSpinTransitionOutAnimation();
    ASSERT_TRUE(runUntil([&] { return outs > 0; }));
    EXPECT_EQ(screen->activeReelSetIndex(), 0) << "back on the base reels";
    frames(5);
    savePng("reel-events-free-spins-out.png");
    screen->hideFreeSpinOutro();
    ASSERT_TRUE(runUntil([&] { return control("FreeSpin_Outro") && !control("FreeSpin_Outro")->visible(); }));
    EXPECT_EQ(ins, 1);
    EXPECT_EQ(outs, 1);
}

TEST_F(SlotReelEventsEndToEndTest, a_bonus_on_the_last_reel_holds_the_reels_while_the_theme_shows_the_matched_reels) {
    // A bonus symbol on reel 4 starts the theme's reel-match sequence: intro 1 s, then 0.25 s
    // per reel, so the reels are let go 1 + 0.25 x 4 = 2 s after the answer.
    scriptSpin({{"stops", "0,3,0,0,24"},
                {"outcomes", "[]"},
                {"extraInfo", R"({"_type": "ReelMatchInfo", "areMatched": [false, true, true, false, false],
                                  "matchTo": [-1, 0, 0, -1, -1]})"}});
    auto answer = spinOnce();
    ASSERT_TRUE(answer);
    auto screen = slotScreen();
    EXPECT_TRUE(screen->keepFlag()) << "held by the theme's rule";
    int held = 0;
    ASSERT_TRUE(runUntil([&] { return !screen->keepFlag(); }, [&] { ++held; }));
    // The spin already took the minimum spin time of 1 s.
    EXPECT_GE(held * game->config().fixedStep, 1.0 - 2 * game->config().fixedStep) << "let go when the sequence ends";
    EXPECT_EQ(screen->reelEngine()->reelMatches, (std::vector<int32_t>{-1, 0, 0, -1, -1}));
    EXPECT_EQ(context("ReelMatched_1"), "1");
    EXPECT_EQ(context("ReelMatched_2"), "1");
    EXPECT_EQ(context("ReelMatched_3"), "<none>");
    ASSERT_TRUE(control("ReelMatch.ReelMatchGlow_1") && control("ReelMatch.ReelMatchGlow_3"));
    EXPECT_TRUE(control("ReelMatch.ReelMatchGlow_1")->visible());
    EXPECT_FALSE(control("ReelMatch.ReelMatchGlow_3")->visible());
    // The stop held meanwhile is asked again on the spin scheduler.
    ASSERT_TRUE(runUntil([&] { return screen->window() == *answer->window; }));
    frames(60);
    savePng("reel-events-reel-match.png");
}

}  // namespace
}  // namespace lumi::testing
