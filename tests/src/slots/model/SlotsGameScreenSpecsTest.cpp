/*
 * Checks how a slot machine spec, loaded from JSON into a fixture store and looked up by machine
 * id, becomes the theme, view class and tournament flag of its screen.
 */
#include "slots/model/SlotsGameScreenSpecs.h"

#include <gtest/gtest.h>

#include "src/server/support/SpecStoreFixture.h"
#include "src/slots/support/SlotsSpecMapping.h"

namespace lumi {
namespace {

TEST(SlotsGameScreenSpecsTest, the_play_step_reads_the_screen_theme_and_tournament_of_a_machine) {
    auto store = std::make_shared<testing::SpecStoreFixture>();
    registerSlotsClasses(store->registry);
    store->specs.initialize(testing::SlotsSpecMapping::json(R"([
        {"_type": "x.SlotMachineSpec", "id": 100, "theme": "Lucky Star", "mainClass": "view.slots.{theme}View",
         "tournament": true},
        {"_type": "x.SlotMachineSpec", "id": 101, "theme": "Fruit Stand"},
        {"_type": "x.SlotMachineSpec", "id": 102, "theme": "Void", "mainClass": null}])"));
    // This pointer shares ownership of the whole fixture but points at its specs member, so the
    // store outlives the object reading it.
    SlotsGameScreenSpecs specs(std::shared_ptr<IGameSpecs>(store, &store->specs));

    const auto lucky = specs.getSlotsSpec(100);
    ASSERT_TRUE(lucky);
    // The space is dropped from "Lucky Star" before the theme fills {theme}.
    EXPECT_EQ(lucky->mainClass, "view.slots.LuckyStarView");
    EXPECT_EQ(lucky->theme, "LuckyStar");
    EXPECT_TRUE(lucky->tournament);
    const auto fruit = specs.getSlotsSpec(101);
    ASSERT_TRUE(fruit);
    // A missing mainClass falls back to the template view, while an explicit null, as on 102,
    // gives an empty class.
    EXPECT_EQ(fruit->mainClass, "view.slots.SlotsTemplateView");
    EXPECT_FALSE(fruit->tournament);
    EXPECT_EQ(specs.getSlotsSpec(102)->mainClass, "");
    EXPECT_FALSE(specs.getSlotsSpec(103));
    // The table games answer nothing here.
    EXPECT_FALSE(specs.getTableTheme(100));
    EXPECT_FALSE(specs.getVideoPokerThemeType(100));
}

}  // namespace
}  // namespace lumi
