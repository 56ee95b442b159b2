#include "server/dataModel/spec/Theme.h"

#include <gtest/gtest.h>

#include "src/server/support/SpecStoreFixture.h"

using namespace lumi;
using namespace lumi::testing;

TEST(ThemeTest, themes_are_found_by_code_name) {
    SpecStoreFixture fixture;
    fixture.specs.initialize(SpecStoreFixture::json(R"([
        {"_type": "s.Theme", "id": 2, "codeName": "egypt", "theme": "Egypt", "isLockable": true, "botProfileId": 7},
        {"_type": "s.Theme", "id": 4, "codeName": "space"}
    ])"));
    auto egypt = Theme::getByName("egypt", fixture.specs);
    ASSERT_TRUE(egypt);
    EXPECT_EQ(egypt->id(), 2);
    EXPECT_TRUE(egypt->isLockable);
    EXPECT_EQ(egypt->botProfileId, 7);
    EXPECT_EQ(egypt->name(), "Egypt");
    EXPECT_EQ(Theme::getByName("space", fixture.specs)->id(), 4);
    EXPECT_FALSE(Theme::getByName("jungle", fixture.specs));

    GameSpecs empty(fixture.context);
    EXPECT_FALSE(Theme::getByName("egypt", empty));
}

TEST(ThemeTest, translation_keys_name_the_theme_and_the_field) {
    auto theme = std::make_shared<Theme>();
    theme->setId(12);
    EXPECT_EQ(theme->generateKey("travelTitle"), "12_travelTitle");
    EXPECT_EQ(theme->bundleName(), "Themes");
}
