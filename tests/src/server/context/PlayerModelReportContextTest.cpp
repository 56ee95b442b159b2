/*
 * Checks the context that supplies error reports with the player's current game and the
 * application versions. The game comes from whichever PlayerModel exists, the versions from named
 * values in the injector, and both are looked up at each call.
 */
#include "server/context/PlayerModelReportContext.h"

#include <gtest/gtest.h>

#include "platform/inject/Injector.h"
#include "server/model/PlayerModel.h"

using namespace lumi;

TEST(PlayerModelReportContextTest, reports_read_the_game_of_the_player_model_and_the_named_versions) {
    auto in = Injector::create();
    PlayerModelReportContext context(in);
    EXPECT_FALSE(context.hasPlayerModel());
    EXPECT_EQ(context.inGameSpecId(), std::nullopt);
    ASSERT_TRUE(context.versions());
    EXPECT_EQ(context.versions()->appVersion, "");
    EXPECT_EQ(context.versions()->staticDataVersion, std::nullopt);

    // The model is never mapped in the injector; constructing it is enough for the context to find
    // it.
    auto model = std::make_shared<PlayerModel>();
    EXPECT_TRUE(context.hasPlayerModel());
    EXPECT_EQ(context.inGameSpecId(), std::nullopt) << "outside a game";
    model->inGame = std::make_shared<GameReference>(GameReference::SLOTS_SPEC, 900, 12);
    EXPECT_EQ(context.inGameSpecId(), 12);

    in->mapValue("appVersion", Value("2.4.1"));
    in->mapValue("staticDataVersion", Value(311));
    EXPECT_EQ(context.versions()->appVersion, "2.4.1");
    // The version was mapped as the number 311 and comes back as text.
    EXPECT_EQ(context.versions()->staticDataVersion, "311");
    // The context must not keep the injector alive: dropping this pointer has to turn versions()
    // into nullopt.
    in.reset();
    EXPECT_EQ(context.versions(), std::nullopt) << "the composition root is gone";
}
