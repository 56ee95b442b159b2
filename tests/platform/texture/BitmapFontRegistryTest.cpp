/*
 * Checks the map from names to bitmap fonts: lookup, replacement, listing and removal, including
 * the answers for a name that is absent.
 */
#include "platform/texture/BitmapFontRegistry.h"

#include <gtest/gtest.h>

#include "platform/texture/BitmapFont.h"
#include "platform/texture/Texture.h"

using namespace lumi;

TEST(BitmapFontRegistryTest, finds_fonts_by_name_and_says_when_there_is_none) {
    auto texture = std::make_shared<Texture>(std::make_shared<TextureRoot>(8, 8));
    auto a = std::make_shared<BitmapFont>("a", texture, 8, 10, 8);
    auto b = std::make_shared<BitmapFont>("b", texture, 8, 10, 8);
    BitmapFontRegistry fonts;
    EXPECT_EQ(fonts.find("Reels"), nullptr);
    fonts.add("Reels", a);
    EXPECT_EQ(fonts.find("Reels"), a);
    // Adding under a name in use replaces the font, so the name is still listed once. The key is
    // the name given here, not the font's own "a" or "b".
    fonts.add("Reels", b);
    EXPECT_EQ(fonts.find("Reels"), b);
    EXPECT_EQ(fonts.names(), (std::vector<std::string>{"Reels"}));
    EXPECT_TRUE(fonts.remove("Reels"));
    EXPECT_FALSE(fonts.contains("Reels"));
    EXPECT_FALSE(fonts.remove("Reels"));
}
