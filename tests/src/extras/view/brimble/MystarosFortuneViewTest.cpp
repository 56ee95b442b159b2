// The fortune-teller charge-meter game: the orb and its dim, the idle loop, the themed tile.

#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "extras/ui/controls/MystarosFortunePrizeDisplayObjectContainer.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/text/TextField.h"
#include "screen/util/IOdometer.h"
#include "platform/random/SequenceRandomSource.h"
#include "src/extras/support/BrimbleGameBed.h"

namespace lumi::testing {
namespace {

class MystarosFortuneViewTest : public BrimbleGameBed {
protected:
    MystarosFortuneViewTest() {
        themed = true;
        // The meter keys are the orb's scales here.
        variables.replace(variables.find("\"WinHeight\": 200"), 16, "\"WinHeight\": 1.5");
        variables.replace(variables.find("\"MaxLosingHeight\": 100"), 22, "\"MaxLosingHeight\": 1");
        variables.insert(variables.size() - 1, R"(, "MinDim": 0.1, "MaxDim": 0.7, "MystaroIdles": ["A", "B"],
            "MystaroIdleWeights": [0.5, 1.0])");
    }
    MystarosFortuneView& themedGame() const { return static_cast<MystarosFortuneView&>(*game); }
    double orb() const { return themedGame().orbScale(); }
    double dim() const { return themedGame().dim()->alpha(); }
    std::shared_ptr<MystarosFortunePrizeDisplayObjectContainer> tile(int i = 0) const {
        return std::dynamic_pointer_cast<MystarosFortunePrizeDisplayObjectContainer>(game->prizes()[i]);
    }
    std::string idle() const { return std::string(context("idleAnimation").asString().value_or("")); }
};

TEST_F(MystarosFortuneViewTest, the_idle_draw_takes_the_first_weight_it_does_not_exceed) {
    struct Case {
        double r;
        std::vector<double> weights;
        std::size_t idles;
        int32_t index;
    };
    for (const Case& c : {Case{0.5, {0.5, 1.0}, 2, 0}, Case{0.7, {0.5, 1.0}, 2, 1}, Case{0.0, {0.5, 1.0}, 2, 0},
                          // Above every weight, or more weights than idles: the last idle, never past it.
                          Case{0.95, {0.5, 0.9}, 2, 1}, Case{0.7, {0.5, 1.0}, 1, 0}, Case{0.3, {}, 2, 0},
                          Case{0.3, {0.5}, 0, -1}}) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(MystarosFortuneView::idleIndex(c.r, c.weights, c.idles), c.index);
    }
}

TEST_F(MystarosFortuneViewTest, the_idle_loop_draws_again_at_each_end_and_a_win_returns_to_it) {
    ScopedRandomSources draws(std::make_shared<SequenceRandomSource>(std::vector<double>{0.5}));
    ASSERT_TRUE(openGame()->isLoaded()) << ::testing::PrintToString(errors()) << ::testing::PrintToString(reported());
    EXPECT_EQ(idle(), "A");
    EXPECT_TRUE(game->windowScheduler()->hasAnimation("LoopMystaro"));
    {
        ScopedRandomSources later(std::make_shared<SequenceRandomSource>(std::vector<double>{0.7}));
        brimbleLog().clear();
        step(6);
        EXPECT_EQ(idle(), "B");
        EXPECT_GE(logged("play MystaroIdleLoop").size(), 1u);
    }
    brimbleLog().clear();
    themedGame().mystaroWin();
    EXPECT_FALSE(game->windowScheduler()->hasAnimation("LoopMystaro"));
    EXPECT_TRUE(game->windowScheduler()->hasAnimation("MystaroWin"));
    step(6);
    EXPECT_EQ(logged("play "), (Lines{"play MystaroWin", "play MystaroIdleLoop"}));
    EXPECT_TRUE(game->windowScheduler()->hasAnimation("LoopMystaro"));
    EXPECT_TRUE(reported().empty()) << ::testing::PrintToString(reported());
}

TEST_F(MystarosFortuneViewTest, an_empty_idle_list_sets_no_idle_and_is_reported_once) {
    variables.replace(variables.find("[\"A\", \"B\"]"), 10, "[]");
    ASSERT_TRUE(openGame()->isLoaded());
    step(12);
    EXPECT_EQ(idle(), "");
    EXPECT_EQ(reported(), (Lines{"BrimbleTemplateView: Variables: no idle animation in \"MystaroIdles\""}));
}

TEST_F(MystarosFortuneViewTest, a_loss_grows_the_orb_from_its_floor_and_the_dim_within_its_range) {
    ASSERT_TRUE(openGame()->isLoaded());
    // The meter "at 0" is the orb at 0.2 and the dim at its lowest.
    step(6);
    ASSERT_DOUBLE_EQ(orb(), 0.2);
    EXPECT_DOUBLE_EQ(dim(), 0.1);
    struct Jump {
        double scale;
        const char* sound;
        double dim;
    };
    // Half the way left to MaxLosingHeight 1 each time; four sounds, a quarter each.
    for (const Jump& jump : {Jump{0.6, "lose2", 0.6}, Jump{0.8, "lose3", 0.7}}) {
        SCOPED_TRACE(jump.scale);
        gameSounds();
        brimbleLog().clear();
        pressPlay();
        answerGame(answer());
        EXPECT_EQ(gameSounds(), std::vector<std::string>{jump.sound});
        step(6);
        EXPECT_NEAR(orb(), jump.scale, 1e-9);
        EXPECT_NEAR(dim(), jump.dim, 1e-9);
        // The prompt fades in as the fall starts, at the rise's end, before the orb falls.
        EXPECT_EQ(logged("play FadeOnPlayAgain"), (Lines{"play FadeOnPlayAgain"}));
    }
    stepUntil([&] { return orb() <= 0.2; });
    EXPECT_DOUBLE_EQ(orb(), 0.2);
    EXPECT_DOUBLE_EQ(dim(), 0.1);
    // From the fallen orb the next loss rises from 0.2, not 0.
    pressPlay();
    answerGame(answer());
    step(6);
    EXPECT_NEAR(orb(), 0.6, 1e-9);
}

TEST_F(MystarosFortuneViewTest, a_win_fills_the_orb_and_its_end_fades_in_the_winner_s_prompt) {
    ASSERT_TRUE(openGame()->isLoaded());
    stand().betAmountSetSignal().dispatch(Value(100));
    pressPlay();
    answerGame(answer({prize("CHIPS", 0)}, 400));
    ASSERT_TRUE(stepUntil([&] { return game->state() == "AWARD"; }));
    EXPECT_NEAR(orb(), 1.5, 1e-9);
    EXPECT_DOUBLE_EQ(dim(), 0.7);
    brimbleLog().clear();
    countUpEnds();
    EXPECT_EQ(logged("play FadeOnPlayAgain"), (Lines{"play FadeOnPlayAgainWinner"}));
    stepUntil([&] { return orb() <= 0.2; });
    EXPECT_DOUBLE_EQ(orb(), 0.2);
}

TEST_F(MystarosFortuneViewTest, the_themed_tile_keeps_one_look_and_loops_its_multiplier_from_a_random_point) {
    ScopedRandomSources draws(std::make_shared<SequenceRandomSource>(std::vector<double>{0.25}));
    ASSERT_TRUE(openGame()->isLoaded());
    ASSERT_TRUE(tile());
    EXPECT_FALSE(tile()->largeBacking());
    auto spot = std::dynamic_pointer_cast<RecordingSkeleton>(tile()->backing());
    // Priced at the layout: the prize skin and the multiplier loop from the drawn point.
    EXPECT_EQ(spot->current, "Feat_Anim");
    EXPECT_EQ(logged("PrizeSpot at").front(), "PrizeSpot at Feat_Anim 0.25 x0.5");
    tile()->setMultiplier(3);
    brimbleLog().clear();
    tile()->setPrize(700, true);
    EXPECT_EQ(tile()->getPrize(), 700);
    // The skin changes back; the running multiplier loop is not restarted.
    EXPECT_EQ(logged("PrizeSpot "), (Lines{"PrizeSpot skin 1X"}));
    brimbleLog().clear();
    tile()->setPrize(800);
    tile()->burstPrize();
    tile()->setPrize(900, false);
    // Out of the loop it starts again; the pay's loop listener is dropped first.
    EXPECT_EQ(logged("PrizeSpot "), (Lines{"PrizeSpot anim Pay_Anim", "PrizeSpot at Feat_Anim 0.25 x0.5"}));
    spot->complete();
    EXPECT_TRUE(logged("PrizeSpot loop").empty());
    struct Case {
        const char* skin;
        bool sparks;
    };
    for (const Case& c : {Case{"Super", true}, Case{"Base", false}}) {
        SCOPED_TRACE(c.skin);
        brimbleLog().clear();
        tile()->brimblePrize("Strike", c.skin);
        EXPECT_EQ(brimbleLog(), c.sparks ? Lines{"WinSparks start"} : Lines{});
    }
}

TEST_F(MystarosFortuneViewTest, a_burst_pays_then_loops_and_the_label_takes_the_win_font) {
    ASSERT_TRUE(openGame()->isLoaded());
    auto spot = std::dynamic_pointer_cast<RecordingSkeleton>(tile()->backing());
    ASSERT_TRUE(spot);
    brimbleLog().clear();
    tile()->burstPrize();
    EXPECT_EQ(logged("PrizeSpot "), (Lines{"PrizeSpot anim Pay_Anim"}));
    EXPECT_EQ(logged("Sparkle "), (Lines{"Sparkle start"}));
    EXPECT_TRUE(game->viewProcessManager()->hasAnimation(tile()->bounceId()));
    spot->complete();
    spot->complete();
    // The loop's listener is gone after the first end.
    EXPECT_EQ(logged("PrizeSpot loop"), (Lines{"PrizeSpot loop Pay_Anim_Loop"}));
    auto field = std::dynamic_pointer_cast<TextField>(tile()->label());
    ASSERT_TRUE(field);
    EXPECT_NE(field->format().font, "PrizeFont_Win_77");
    step(6);
    EXPECT_EQ(field->format().font, "PrizeFont_Win_77");
    // A new prize takes the plain font back.
    tile()->setPrize(100, false);
    EXPECT_EQ(field->format().font, "PrizeFont_77");
}

TEST_F(MystarosFortuneViewTest, the_trail_flies_from_the_orb_to_its_place_emitting_all_the_way) {
    ASSERT_TRUE(openGame()->isLoaded());
    auto smoke = tile(1)->trail();
    ASSERT_TRUE(smoke && tile(1)->orb());
    // The orb at (10, 20) on the screen; the trail at x 40 in "Brimble" of the tile at x 200.
    brimbleLog().clear();
    tile(1)->trailParticles();
    EXPECT_EQ(brimbleLog(), (Lines{"Smoke start endless"}));
    EXPECT_TRUE(game->viewProcessManager()->hasAnimation("TrailParticle2"));
    EXPECT_NEAR(smoke->x(), 10 - 200, 1e-6);
    EXPECT_NEAR(smoke->y(), 20, 1e-6);
    step();
    // Quadratic ease-in: 0.1 s of 0.25 s is 16 % of the way.
    EXPECT_NEAR(smoke->x(), -190 + (40 + 190) * 0.16, 1e-6);
    step(2);
    EXPECT_NEAR(smoke->x(), 40, 1e-6);
    EXPECT_NEAR(smoke->y(), 0, 1e-6);
    EXPECT_EQ(brimbleLog().back(), "Smoke stop");
}

TEST_F(MystarosFortuneViewTest, the_machine_s_main_class_builds_the_themed_game_and_its_controller) {
    for (const char* name : {"MystarosFortuneView", "view.brimble.MystarosFortuneView"}) {
        SCOPED_TRACE(name);
        auto args = Object::make();
        args->set("specId", Value(SPEC_ID));
        args->set("theme", Value(std::string(THEME)));
        auto made = factories->make(name, *injector, Value(args));
        EXPECT_TRUE(std::dynamic_pointer_cast<MystarosFortuneView>(made));
    }
    EXPECT_TRUE(registry->findClass(MystarosFortunePrizeDisplayObjectContainer::CLASS_NAME));
}

}  // namespace
}  // namespace lumi::testing
