/*
 * Loads themes from JSON into a spec store and looks them up by code name, then follows their
 * texts from raw field to translated string. A text in braces names a bundle and a key, and a
 * theme builds the same key from its id and a field name. The loaded bundles are global state in
 * I18NManager, so the test that installs one resets the manager before and after itself.
 */
#include "server/dataModel/spec/Theme.h"

#include <gtest/gtest.h>

#include "core/util/i18n/I18NManager.h"
#include "server/serialization/Serialization.h"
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

    // A store that was never initialized answers a lookup with an empty result, just as a loaded
    // store does for an unknown name.
    GameSpecs empty(fixture.context);
    EXPECT_FALSE(Theme::getByName("egypt", empty));
}

TEST(ThemeTest, translation_keys_name_the_theme_and_the_field) {
    auto theme = std::make_shared<Theme>();
    theme->setId(12);
    // The key is the id, an underscore and the field name, so id 12 with "travelTitle" gives
    // "12_travelTitle".
    EXPECT_EQ(theme->generateKey("travelTitle"), "12_travelTitle");
    EXPECT_EQ(theme->bundleName(), "Themes");
}

TEST(ThemeTest, translatable_fields_are_built_from_their_texts) {
    I18NManager::reset();
    SpecStoreFixture fixture;
    fixture.specs.initialize(SpecStoreFixture::json(R"([
        {"_type": "s.Theme", "id": 2, "codeName": "egypt", "theme": "{Themes.2_theme}",
         "travelTitle": "{Themes.2_travelTitle}", "description": "Sand and sun"}
    ])"));
    auto egypt = Theme::getByName("egypt", fixture.specs);
    ASSERT_TRUE(egypt);
    ASSERT_TRUE(egypt->travelTitle);
    EXPECT_EQ(egypt->travelTitle->bundleName(), egypt->bundleName());
    // "{Themes.2_travelTitle}" splits at the dot into bundle "Themes" and key "2_travelTitle",
    // which must equal what the theme generates for its own id 2.
    EXPECT_EQ(egypt->travelTitle->rawKey(), egypt->generateKey("travelTitle"));
    ASSERT_TRUE(egypt->description);
    // Text without braces belongs to no bundle and comes back unchanged.
    EXPECT_FALSE(egypt->description->hasBundle());
    EXPECT_EQ(egypt->description->get(), "Sand and sun");
    EXPECT_FALSE(egypt->categoryDescription);
    // With no bundle loaded the name falls back to "NB:" plus bundle and key. The lookup runs on
    // each call, so the bundle set next takes effect without reloading the theme.
    EXPECT_EQ(egypt->name(), "NB:Themes.2_theme");
    I18NManager::setBundles({{"Themes", {{"2_theme", "Egypt"}}}});
    EXPECT_EQ(egypt->name(), "Egypt");

    // A translation handed over whole is built again from its json value.
    Serialization mapper(fixture.context, false, true, false);
    auto copy = mapper.fromObject(Value(egypt->travelTitle), &Translation::classInfo()).asHost<Translation>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->raw(), "{Themes.2_travelTitle}");
    I18NManager::reset();
}
