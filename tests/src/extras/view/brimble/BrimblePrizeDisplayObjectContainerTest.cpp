// The charge-meter game's prize tile: its look, its reset, the strike and the burst.

#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "src/extras/support/BrimbleGameBed.h"

namespace lumi::testing {
namespace {

// Drives one tile of the opened game through setPrize, setMultiplier, brimblePrize and burstPrize,
// and reads the effect from the shared brimbleLog and from the visibility of the tile's parts. The
// log is cleared after the setup, so the exact counts cover just the call under test. Tiles are
// fetched by their place from 0, while the names of their label processes count from 1.
class BrimblePrizeTileTest : public BrimbleGameBed {
protected:
    std::shared_ptr<BrimblePrizeDisplayObjectContainer> tile(int i = 0) const { return game->prizes()[i]; }
    // The cast result is used unchecked, so the element passed in must also be a DisplayObject.
    static bool shown(const std::shared_ptr<ISkeletalAnimationElement>& e) {
        return std::dynamic_pointer_cast<DisplayObject>(e)->visible();
    }
};

TEST_F(BrimblePrizeTileTest, only_a_price_without_the_large_flag_keeps_the_look) {
    ASSERT_TRUE(openGame()->isLoaded());
    struct Case {
        const char* name;
        std::optional<bool> large;
        bool reset;
    };
    for (const Case& c : {Case{"value only", std::nullopt, false}, Case{"large", true, true}, Case{"small", false, true}}) {
        SCOPED_TRACE(c.name);
        // The multiplier gives the tile a look other than the default, so there is something for
        // setPrize to reset or to keep.
        tile()->setMultiplier(2);
        brimbleLog().clear();
        tile()->setPrize(700, c.large);
        EXPECT_EQ(tile()->getPrize(), 700);
        EXPECT_EQ(logged("PrizeSpot skin default").size(), c.reset ? 1u : 0u);
        EXPECT_EQ(logged("PrizeSpot anim empty").size(), c.reset ? 1u : 0u);
        EXPECT_EQ(logged("PrizeSpotLarge skin default").size(), c.reset ? 1u : 0u);
        // Tests whether a flag was given, not its value: "small" holds false and is still checked,
        // "value only" is not.
        if (c.large) {
            EXPECT_EQ(shown(tile()->largeBacking()), *c.large);
        }
    }
}

TEST_F(BrimblePrizeTileTest, without_a_large_backing_the_backing_shows_every_prize) {
    largeBackings = false;
    state->bigPrizeMultiplierThreshold = 1;
    ASSERT_TRUE(openGame()->isLoaded());
    for (const auto& t : game->prizes()) {
        t->setPrize(1, true);
        EXPECT_TRUE(shown(t->backing()));
    }
    brimbleLog().clear();
    tile()->setMultiplier(2);
    // The space after PrizeSpot keeps lines of PrizeSpotLarge out of the match.
    EXPECT_EQ(logged("PrizeSpot "), (Lines{"PrizeSpot skin 2X", "PrizeSpot loop Feat_Anim"}));
}

TEST_F(BrimblePrizeTileTest, the_multiplier_marks_the_backing_in_view) {
    state->bigPrizeMultiplierThreshold = 5;
    ASSERT_TRUE(openGame()->isLoaded());
    brimbleLog().clear();
    tile(1)->setMultiplier(3);
    EXPECT_EQ(logged("PrizeSpotLarge "), (Lines{"PrizeSpotLarge skin 3X", "PrizeSpotLarge loop Feat_Anim"}));
    EXPECT_TRUE(logged("PrizeSpot ").empty());
}

TEST_F(BrimblePrizeTileTest, a_strike_shows_in_its_skin_and_hides_when_it_ends) {
    ASSERT_TRUE(openGame()->isLoaded());
    auto strike = std::dynamic_pointer_cast<RecordingSkeleton>(tile()->strike());
    ASSERT_TRUE(strike);
    struct Case {
        const char* skin;
        bool sparks;
    };
    for (const Case& c : {Case{"Super", true}, Case{"Base", false}}) {
        SCOPED_TRACE(c.skin);
        brimbleLog().clear();
        tile()->brimblePrize("Strike", c.skin);
        EXPECT_TRUE(strike->visible());
        EXPECT_EQ(logged("Lightning "), (Lines{std::string("Lightning skin ") + c.skin, "Lightning anim Strike"}));
        EXPECT_EQ(logged("WinSparks start").size(), c.sparks ? 1u : 0u);
        // Ends the strike's animation by hand; hiding and the single reset must follow from that
        // and not from elapsed time.
        strike->complete();
        EXPECT_FALSE(strike->visible());
        EXPECT_EQ(logged("Lightning reset").size(), 1u);
    }
}

TEST_F(BrimblePrizeTileTest, a_burst_plays_the_pay_animation_and_the_label_tweens_of_its_index) {
    ASSERT_TRUE(openGame()->isLoaded());
    // Called for its effect: it drops the sounds heard so far, so that the burst's sound stands
    // alone below.
    gameSounds();
    brimbleLog().clear();
    tile(2)->burstPrize();
    EXPECT_EQ(gameSounds(), (std::vector<std::string>{"symbolLand2"}));
    EXPECT_EQ(logged("PrizeSpot anim"), (Lines{"PrizeSpot anim Pay_Anim"}));
    EXPECT_EQ(logged("play "), (Lines{"play BounceAwardText", "play ColorAwardText"}));
    // tile(2) has index 3, which ends both process names, while its sound ends in 2.
    EXPECT_TRUE(game->viewProcessManager()->hasAnimation("BounceText3"));
    EXPECT_TRUE(game->viewProcessManager()->hasAnimation("ColorText3"));
    // A reset of the look kills them.
    tile(2)->setPrize(1, false);
    EXPECT_FALSE(game->viewProcessManager()->hasAnimation("BounceText3"));
    EXPECT_FALSE(game->viewProcessManager()->hasAnimation("ColorText3"));
}

}  // namespace
}  // namespace lumi::testing
