/*
 * Checks the built-in game settings and then that a static-data record overrides just the members
 * it names. The first half reads a settings object made without data; the second maps one through
 * the spec store and compares both changed and untouched members.
 */
#include "server/dataModel/spec/GameSettings.h"

#include <gtest/gtest.h>

#include "src/server/support/SpecStoreFixture.h"

using namespace lumi;
using namespace lumi::testing;

TEST(GameSettingsTest, the_defaults_hold_until_the_data_says_otherwise) {
    const auto made = std::make_shared<GameSettings>();
    const GameSettings& defaults = *made;
    EXPECT_EQ(defaults.prizeWheelResetTime, 72000000);
    EXPECT_EQ(defaults.slotsFeaturedGameMinLevel, 5);
    EXPECT_EQ(defaults.slotsNewGameDurationInDays, 30);
    EXPECT_EQ(defaults.slotsUpdatedGameDurationInDays, 10);
    EXPECT_EQ(defaults.showStoreOnLoginLevel, 2);
    EXPECT_EQ(defaults.showSuperWheelAfterDailyLevel, 2);
    EXPECT_EQ(defaults.featureLobbySpecId, 0);
    EXPECT_EQ(defaults.moreGamesFeatureLobbySpecId, 0);
    EXPECT_EQ(defaults.daysUntilRateAppReprompt, 1);
    EXPECT_EQ(defaults.tournamentLockedLevel, 5);
    // Both prompt lists start out with the same levels, so the mapped record below can change one
    // and show that the other is independent.
    const std::vector<int32_t> prompts{3, 5, 7, 10, 12, 14, 20};
    EXPECT_EQ(defaults.levelsToPromptRateAppOn, prompts);
    EXPECT_EQ(defaults.bigWinsToPromptRateAppOn, prompts);
    // These two have no built-in value: the multiplier is nullish and the lobby list is absent,
    // which a reader can tell apart from an empty list.
    EXPECT_TRUE(defaults.saleMultiplier.isNullish());
    EXPECT_FALSE(defaults.slotsLobbySpecIds);

    SpecStoreFixture fixture;
    // Names four settings besides the type and id; the rest must keep their defaults after
    // mapping.
    fixture.specs.initialize(SpecStoreFixture::json(R"([{"_type": "s.GameSettings", "id": 1,
        "prizeWheelResetTime": 3600000, "levelsToPromptRateAppOn": [4, 8],
        "saleMultiplier": {"default": 1.5, "b": 2}, "slotsLobbySpecIds": [101, 102]}])"));
    auto settings = fixture.specs.getSpecAs<GameSettings>("GameSettings", 1);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->prizeWheelResetTime, 3600000);
    // A list from the data replaces the default list as a whole: two entries remain, not the seven
    // defaults with two added.
    EXPECT_EQ(settings->levelsToPromptRateAppOn, (std::vector<int32_t>{4, 8}));
    EXPECT_EQ(settings->bigWinsToPromptRateAppOn, prompts);
    // The multiplier stays a dynamic value, so its members are read by name and converted at the
    // point of use.
    EXPECT_EQ(settings->saleMultiplier["default"].asNumber(), 1.5);
    ASSERT_TRUE(settings->slotsLobbySpecIds);
    EXPECT_EQ(settings->slotsLobbySpecIds->size(), 2u);
    EXPECT_EQ(settings->tournamentLockedLevel, 5);
}
