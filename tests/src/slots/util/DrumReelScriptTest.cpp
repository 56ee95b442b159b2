// The reel engine's script handlers on the drum reel's landed window.

#include <gtest/gtest.h>

#include "platform/tween/TweenClock.h"
#include "slots/dataModel/scriptEngine/SEHideAllSymbolsOnReelAction.h"
#include "slots/dataModel/scriptEngine/SEInstantiateSymbolAction.h"
#include "slots/dataModel/scriptEngine/SEWildExpandAction.h"
#include "src/slots/support/DrumReelBed.h"

namespace lumi {
namespace {

class DrumReelScriptTest : public testing::DrumReelBed {
protected:
    // The tween clock is global and outlives the test, so a fade still running here would carry on
    // into the next one.
    ~DrumReelScriptTest() override { TweenClock::global().killAll(); }
    // Fades run on the tween clock and reels on the engine's frames, so both move on by the same
    // frame, the tweens first.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            TweenClock::global().advance(FRAME);
            step();
        }
    }
};

TEST_F(DrumReelScriptTest, a_hide_without_a_usable_duration_ends_at_once_and_an_insert_takes_the_cell) {
    // Neither NaN, zero nor a negative number is a length of time, so the hide has to finish
    // without a fade in all three cases.
    for (const double duration : {std::numeric_limits<double>::quiet_NaN(), 0.0, -2.0}) {
        makeEngine();
        const auto hidden = engine->getVisibleSymbolDisplayObject(3, 1);
        ASSERT_TRUE(hidden);
        SEHideAllSymbolsOnReelAction hide;
        hide.duration = duration;
        engine->scriptHideSymbolsOnReel(hide, "BET", "", 3, 1);
        // The cells are empty as soon as the call returns, before any frame, which leaves row 1
        // free for the insert.
        for (int row = 0; row < 3; ++row) EXPECT_FALSE(engine->getVisibleSymbolDisplayObject(3, row)) << duration;
        SEInstantiateSymbolAction insert;
        insert.symbol = "Wild";
        insert.fadeDuration = 0.5;
        engine->scriptInstantiateSymbolAtPosition(insert, "BET", "", 3, 1);
        // Two frames are enough for a hide that ends at once but only a small part of the insert's
        // 0.5 s, or 30 frames. The old symbol must be gone while the new one is still fading in.
        tick(2);
        EXPECT_EQ(hidden->parent(), nullptr) << duration << ": the fade ended and the symbol left the window";
        EXPECT_GE(engine->pooledCount(0, hidden->name()), 1u) << duration;
        // The hidden symbol goes back to the pool with full alpha; otherwise its next use would be
        // invisible.
        EXPECT_EQ(hidden->alpha(), 1) << duration;
        const auto wild = engine->getVisibleSymbolDisplayObject(3, 1);
        ASSERT_TRUE(wild) << duration;
        EXPECT_EQ(wild->name(), "Wild");
        EXPECT_LT(wild->alpha(), 1) << duration << ": still fading in";
        engine->destroy();
        engine.reset();
    }
}

TEST_F(DrumReelScriptTest, a_staged_wild_on_the_window_is_animated_until_the_next_spin) {
    makeEngine();
    SEWildExpandAction wild;
    wild.stages = {"Wild"};
    wild.animation = "land";
    engine->scriptWildExpand(wild, "BET", "", 2, 0);
    const auto shownWild = engine->getVisibleSymbolDisplayObject(2, 0);
    ASSERT_TRUE(shownWild);
    EXPECT_EQ(shownWild->name(), "Wild");
    EXPECT_EQ(engine->animatedSymbols().size(), 1u);
    engine->spin();
    // Checked before any frame runs: spin() itself empties the list.
    EXPECT_TRUE(engine->animatedSymbols().empty());
}

}  // namespace
}  // namespace lumi
