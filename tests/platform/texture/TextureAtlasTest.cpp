/*
 * Checks how an atlas cuts one texture into named regions, from an XML or JSON descriptor or added
 * by hand. Both forms of a fixture must give the same regions, including a trimmed and a rotated
 * one, and a table of broken descriptors must give an error and no atlas. The last tests cover the
 * descriptor's scale and the bounds check on regions added in code.
 */
#include "platform/texture/TextureAtlas.h"

#include <gtest/gtest.h>

#include "support/FixtureFiles.h"
#include "platform/error/Error.h"
#include "platform/json/JsonReader.h"
#include "platform/texture/Texture.h"

using namespace lumi;
using lumi::testing::fixtureTexture;
using lumi::testing::readFixtureText;

namespace {

// Width and height are pixels of the image; the scale says how many pixels make a point, so
// blank(64, 64, 2) is 32 points wide.
std::shared_ptr<Texture> blank(int w, int h, double scale = 1) {
    return std::make_shared<Texture>(std::make_shared<TextureRoot>(w, h, scale));
}

LoadResult<TextureAtlas> loadForm(const std::string& form) {
    auto texture = fixtureTexture("platform/texture/fixtures/symbols.png");
    std::string text = readFixtureText("platform/texture/fixtures/symbols." + form);
    return form == "xml" ? TextureAtlas::fromXml(texture, text) : TextureAtlas::fromJsonText(texture, text);
}

}  // namespace

class AtlasForms : public ::testing::TestWithParam<std::string> {};

TEST_P(AtlasForms, cut_the_fixture_into_its_named_regions) {
    auto result = loadForm(GetParam());
    ASSERT_TRUE(result.ok()) << result.error;
    const TextureAtlas& atlas = *result.value;
    EXPECT_EQ(atlas.size(), 6u);

    auto cherry = atlas.getTexture("cherry");
    ASSERT_TRUE(cherry);
    EXPECT_EQ(cherry->width(), 24);
    // The far corner of the 24 wide region lies at 24/64 of the image, which places the region's
    // left edge at 0.
    EXPECT_DOUBLE_EQ(cherry->rootUv(24, 24).x, 24.0 / 64);

    auto bell = atlas.getTexture("bell");
    EXPECT_EQ(bell->width(), 24);  // the untrimmed size
    EXPECT_EQ(bell->contentWidth(), 20);
    // The frame records the picture before its empty margin was trimmed: the 20 wide content sits
    // 2 in and 1 down within 24x24. Layout goes by the full size, so trimmed pictures do not
    // shift.
    EXPECT_EQ(bell->frame(), (Rectangle{2, 1, 24, 24}));

    auto bar = atlas.getTexture("bar");
    // The region is stored turned in the image, but width and height are reported for the upright
    // picture, and rootUv() does the turning.
    EXPECT_TRUE(bar->rotated());
    EXPECT_EQ(bar->width(), 24);
    EXPECT_EQ(bar->height(), 16);
    // The white stripe along the picture's top edge was packed down the region's right side.
    auto uv = bar->rootUv(0.5, 0.5);
    // Multiplying by 64, the image's side, turns the fractions back into pixels. The point (0.5,
    // 0.5) is a pixel's centre, so cutting off the decimals lands inside that pixel and not on a
    // border.
    EXPECT_EQ(bar->root()->pixels().pixel(int(uv.x * 64), int(uv.y * 64)), 0xFFFFFFFFu);

    // The argument is a prefix, and the names come back in the order of an animation's frames. An
    // unknown name gives null, not an error.
    EXPECT_EQ(atlas.getNames("gem_"), (std::vector<std::string>{"gem_0", "gem_1"}));
    EXPECT_EQ(atlas.getTextures("gem_").size(), 2u);
    EXPECT_EQ(atlas.getTexture("plum"), nullptr);
    EXPECT_EQ(atlas.getRegion("panel")->rect, (Rectangle{32, 32, 24, 24}));
}

INSTANTIATE_TEST_SUITE_P(Fixture, AtlasForms, ::testing::Values("xml", "json"));

struct BadAtlas {
    const char* name;
    bool xml;
    std::string text;
    std::string expected;  // part of the error
};

class BadAtlasDescriptors : public ::testing::TestWithParam<BadAtlas> {};

TEST_P(BadAtlasDescriptors, give_a_clear_error_and_no_atlas) {
    const BadAtlas& c = GetParam();
    auto texture = blank(64, 64);
    auto result = c.xml ? TextureAtlas::fromXml(texture, c.text) : TextureAtlas::fromJsonText(texture, c.text);
    EXPECT_FALSE(result.ok());
    // A failed load must not hand out a partly filled atlas beside its error.
    EXPECT_EQ(result.value, nullptr);
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
}

// Region rules shown by the rows: 60 + 8 = 68 passes the edge of the 64 wide texture, a number
// must be complete, so "8px" is refused, and once one frame field is given the others are
// required. Entries without a usable name are identified in the message by their index.
INSTANTIATE_TEST_SUITE_P(
    Table, BadAtlasDescriptors,
    ::testing::Values(
        BadAtlas{"not_xml", true, "<atlas><region", "not XML"},
        BadAtlas{"wrong_root", true, "<TextureSheet/>", "not <atlas>"},
        BadAtlas{"outside", true, R"(<atlas><region name="a" x="60" y="0" width="8" height="8"/></atlas>)",
                 "outside the 64x64 texture"},
        BadAtlas{"negative", true, R"(<atlas><region name="a" x="-1" y="0" width="8" height="8"/></atlas>)",
                 "empty or negative"},
        BadAtlas{"missing_field", true, R"(<atlas><region name="a" x="0" y="0" width="8"/></atlas>)",
                 "region \"a\" has no \"height\""},
        BadAtlas{"not_a_number", true, R"(<atlas><region name="a" x="0" y="0" width="8px" height="8"/></atlas>)",
                 "\"width\" is not a number"},
        BadAtlas{"no_name", true, R"(<atlas><region x="0" y="0" width="8" height="8"/></atlas>)", "region 0 has no name"},
        BadAtlas{"twice", true,
                 R"(<atlas><region name="a" x="0" y="0" width="8" height="8"/><region name="a" x="8" y="0" width="8" height="8"/></atlas>)",
                 "named twice"},
        BadAtlas{"half_a_frame", true, R"(<atlas><region name="a" x="0" y="0" width="8" height="8" frameX="1"/></atlas>)",
                 "no \"frameY\""},
        BadAtlas{"json_not_json", false, "{\"regions\": [", "not JSON"},
        BadAtlas{"json_not_object", false, "[1, 2]", "not a JSON object"},
        BadAtlas{"json_regions_not_list", false, R"({"regions": 5})", "\"regions\" is not a list"},
        BadAtlas{"json_entry_not_object", false, R"({"regions": [7]})", "region 0 is not an object"},
        BadAtlas{"json_outside", false, R"({"regions": [{"name": "a", "x": 0, "y": 60, "width": 8, "height": 8}]})",
                 "outside"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextureAtlasTest, regions_are_pixels_of_the_image_whatever_its_scale) {
    auto texture = blank(64, 64, 2);
    // The rectangle is in image pixels: x = 32 of 64 is the middle, u = 0.5, and 32x16 pixels at
    // scale 2 are 16x8 points. Read as points, the region would start at pixel 64 and lie outside
    // the image.
    auto result = TextureAtlas::fromXml(texture, R"(<atlas scale="2"><region name="a" x="32" y="0" width="32" height="16"/></atlas>)");
    ASSERT_TRUE(result.ok()) << result.error;
    auto a = result.value->getTexture("a");
    EXPECT_EQ(a->width(), 16);
    EXPECT_EQ(a->height(), 8);
    EXPECT_DOUBLE_EQ(a->rootUv(0, 0).x, 0.5);
}

TEST(TextureAtlasTest, the_descriptor_scale_is_read_leniently) {
    // Unlike the region fields, the scale may have trailing text: "0.5x" gives 0.5. Without a
    // leading number, or without the attribute, there is no value, so the caller can tell a
    // missing scale from a scale of 1. JSON accepts a number or a string holding one.
    EXPECT_EQ(TextureAtlas::scaleOfXml(R"(<atlas scale="0.5x"/>)"), 0.5);
    EXPECT_EQ(TextureAtlas::scaleOfXml(R"(<atlas scale="big"/>)"), std::nullopt);
    EXPECT_EQ(TextureAtlas::scaleOfXml(R"(<atlas/>)"), std::nullopt);
    EXPECT_EQ(TextureAtlas::scaleOfJson(json::parse(R"({"scale": 1})").value), 1.0);
    EXPECT_EQ(TextureAtlas::scaleOfJson(json::parse(R"({"scale": "2"})").value), 2.0);
    EXPECT_EQ(TextureAtlas::scaleOfJson(json::parse(R"({"scale": "two"})").value), std::nullopt);
    EXPECT_EQ(TextureAtlas::scaleOfJson(json::parse(R"({})").value), std::nullopt);
}

TEST(TextureAtlasTest, regions_added_by_hand_are_checked_too) {
    TextureAtlas atlas(blank(16, 16));
    TextureAtlas::Region whole, overhanging;
    // A region may reach exactly to the edge: 0 + 16 fits in 16, while 8 + 16 = 24 does not and
    // throws.
    whole.rect = {0, 0, 16, 16};
    overhanging.rect = {8, 8, 16, 16};
    atlas.addRegion("a", whole);
    EXPECT_THROW(atlas.addRegion("b", overhanging), Error);
    EXPECT_TRUE(atlas.removeRegion("a"));
    EXPECT_FALSE(atlas.removeRegion("a"));
}
