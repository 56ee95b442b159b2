// The charge-meter game: its layout, presses, plays, meter, prices and award sequence.

#include <gtest/gtest.h>

#include "src/extras/support/BrimbleGameBed.h"

namespace lumi::testing {
namespace {

class BrimbleTemplateViewTest : public BrimbleGameBed {};

TEST_F(BrimbleTemplateViewTest, the_laid_out_game_prices_its_tiles_and_waits_idle) {
    ASSERT_TRUE(openGame()->isLoaded()) << ::testing::PrintToString(errors()) << ::testing::PrintToString(reported());
    EXPECT_EQ(game->name(), THEME);
    EXPECT_EQ(game->state(), "IDLE");
    EXPECT_EQ(context("gameMode").asString().value_or(""), "Base");
    EXPECT_EQ(context("totalCredits").asNumber().value_or(-1), 1'000'000);
    EXPECT_EQ(context("totalCreditsTime").asNumber().value_or(-1), 0);
    ASSERT_EQ(game->prizes().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game->prizes()[i]->index(), i + 1);
    // Priced with the line bet of the layout's moment (1), then again on a bet change.
    stand().betAmountSetSignal().dispatch(Value(100));
    EXPECT_EQ(prices(), (std::vector<double>{400, 500, 40}));
    EXPECT_TRUE(game->processingActions());
    EXPECT_TRUE(stand().betControlsEnabled);
    EXPECT_FALSE(stand().skipShown);
}

}  // namespace
}  // namespace lumi::testing
