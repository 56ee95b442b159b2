/*
 * Tests reading a JSON configuration and copying its sections into a flat value map. parse yields
 * either a config or an error text, and copySections then writes the common section and the named
 * platform's section, with the platform's keys winning. The tests also cover platform sections
 * that cannot be used, keys already in the map, and text that is refused.
 */
#include "core/app/AppConfig.h"

#include <gtest/gtest.h>

#include "platform/value/Array.h"

namespace lumi {
namespace {

// Parses and copies into a fresh map, so whatever the map holds afterwards came from the text.
Object copied(std::string_view text, std::string_view platform) {
    auto parsed = AppConfig::parse(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error.value_or("");
    Object valueMap;
    AppConfig::copySections(parsed.config, platform, valueMap);
    return valueMap;
}

TEST(AppConfigTest, platform_section_wins_over_common_and_common_keys_stay) {
    const Object m = copied(R"({"common":{"serverUrl":"A","version":"1.12.33"},
                                "google_play":{"serverUrl":"B"},
                                "ios":{"serverUrl":"C","appStoreUrl":"x"}})",
                            "google_play");
    EXPECT_EQ(m.get("serverUrl").asString(), "B");
    EXPECT_EQ(m.get("version").asString(), "1.12.33");
    EXPECT_FALSE(m.has("appStoreUrl")) << "other platform sections are not read";
}

TEST(AppConfigTest, a_missing_or_malformed_platform_section_leaves_the_common_values) {
    // The platform section is in turn absent, a number and null; each time the map ends up with
    // the single common key.
    for (const char* text : {R"({"common":{"serverUrl":"A"}})", R"({"common":{"serverUrl":"A"},"google_play":5})",
                             R"({"common":{"serverUrl":"A"},"google_play":null})"}) {
        const Object m = copied(text, "google_play");
        EXPECT_EQ(m.size(), 1u) << text;
        EXPECT_EQ(m.get("serverUrl").asString(), "A") << text;
    }
}

TEST(AppConfigTest, available_games_stays_a_list) {
    const Object m = copied(R"({"common":{"availableGames":["slots","blackjack"]}})", "google_play");
    auto games = m.get("availableGames").asArray();
    ASSERT_TRUE(games);
    EXPECT_EQ(m.get("availableGames")[1].asString(), "blackjack");
}

TEST(AppConfigTest, copying_replaces_keys_already_in_the_value_map) {
    auto parsed = AppConfig::parse(R"({"common":{"env":"QJX"}})");
    Object m;
    // The map starts with a value for the same key, which must be overwritten and not kept.
    m.set("env", "old");
    AppConfig::copySections(parsed.config, "google_play", m);
    EXPECT_EQ(m.get("env").asString(), "QJX");
}

TEST(AppConfigTest, text_that_is_not_a_json_object_is_refused_with_a_reason) {
    // These are empty text, an unclosed object, a list, a bare string, and a valid object with
    // extra characters after it. Valid JSON is therefore not enough: the top level must be an
    // object and nothing may follow it.
    for (const char* text : {"", "{", "[1,2]", "\"common\"", R"({"common":{}} x)"}) {
        auto parsed = AppConfig::parse(text);
        EXPECT_FALSE(parsed.ok()) << text;
        EXPECT_TRUE(parsed.config.isUndefined());
        EXPECT_FALSE(parsed.error->empty());
    }
}

}  // namespace
}  // namespace lumi
