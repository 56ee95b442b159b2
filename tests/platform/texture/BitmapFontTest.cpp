/*
 * Checks how a bitmap font is read from its XML or JSON descriptor and tied to a texture. The same
 * expectations run over both forms of one fixture, so the two readers must agree on metrics,
 * glyphs and kerning. A table of broken descriptors then checks that loading reports an error in
 * its result, while adding a glyph by hand to a finished font throws instead.
 */
#include "platform/texture/BitmapFont.h"

#include <gtest/gtest.h>

#include "support/FixtureFiles.h"
#include "platform/error/Error.h"
#include "platform/texture/Texture.h"

using namespace lumi;
using lumi::testing::fixtureTexture;
using lumi::testing::readFixtureText;

namespace {

// Both forms describe the same image, and any form other than "xml" goes to the JSON reader. The
// scale is passed to the texture, from which the font takes it.
LoadResult<BitmapFont> loadForm(const std::string& form, double scale = 1) {
    auto texture = fixtureTexture("platform/texture/fixtures/pixel_font.png", scale);
    std::string text = readFixtureText("platform/texture/fixtures/pixel_font." + form);
    return form == "xml" ? BitmapFont::fromXml(texture, text) : BitmapFont::fromJsonText(texture, text);
}

}  // namespace

class FontForms : public ::testing::TestWithParam<std::string> {};

TEST_P(FontForms, read_metrics_glyphs_and_kerning) {
    auto result = loadForm(GetParam());
    ASSERT_TRUE(result.ok()) << result.error;
    const BitmapFont& font = *result.value;
    EXPECT_EQ(font.name(), "PixelFont");
    EXPECT_EQ(font.size(), 14);
    EXPECT_EQ(font.lineHeight(), 18);
    EXPECT_EQ(font.baseline(), 16);
    EXPECT_EQ(font.glyphCount(), 45u);

    const BitmapGlyph* a = font.glyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 10);
    EXPECT_EQ(a->height, 14);
    EXPECT_EQ(a->yOffset, 2);
    EXPECT_EQ(a->xAdvance, 12);
    ASSERT_TRUE(a->texture);
    // Texture coordinates are fractions of the whole image: the A starts one pixel in from the
    // left of an image 192 wide.
    EXPECT_DOUBLE_EQ(a->texture->rootUv(0, 0).x, 1.0 / 192);

    const BitmapGlyph* space = font.glyph(U' ');
    ASSERT_NE(space, nullptr);
    // A space has nothing to draw, so it carries no texture, yet its advance still moves the
    // following glyph. Code that draws glyphs has to allow for the null texture.
    EXPECT_EQ(space->texture, nullptr);
    EXPECT_EQ(space->xAdvance, 8);

    EXPECT_EQ(font.kerning(U'A', U'V'), -2);
    // Kerning belongs to an ordered pair, so V-A is looked up separately from A-V. A pair without
    // an entry gives 0.
    EXPECT_EQ(font.kerning(U'V', U'A'), -2);
    EXPECT_EQ(font.kerning(U'A', U'B'), 0);
    // An unknown character gives null and is not replaced here; the question mark is offered
    // separately through missingGlyph(), and the caller chooses to use it.
    EXPECT_EQ(font.glyph(U'a'), nullptr);
    ASSERT_NE(font.missingGlyph(), nullptr);
    EXPECT_EQ(font.missingGlyph()->id, U'?');
}

INSTANTIATE_TEST_SUITE_P(Fixture, FontForms, ::testing::Values("xml", "json"));

TEST(BitmapFontTest, metrics_become_points_by_the_texture_scale) {
    auto result = loadForm("xml", 2);
    ASSERT_TRUE(result.ok()) << result.error;
    // Descriptor values are pixels and are divided by the texture scale of 2: the line height 18
    // becomes 9 and the advance 12 becomes 6. The kerning of -1.5 shows that halves are kept, not
    // rounded.
    EXPECT_EQ(result.value->lineHeight(), 9);
    EXPECT_EQ(result.value->glyph(U'A')->xAdvance, 6);
    EXPECT_EQ(result.value->kerning(U'L', U'T'), -1.5);
}

// The flag picks the reader, and expected is a part of the error message, so the wording around it
// may change without breaking the row.
struct BadFont {
    const char* name;
    bool xml;
    std::string text;
    std::string expected;
};

class BadFontDescriptors : public ::testing::TestWithParam<BadFont> {};

TEST_P(BadFontDescriptors, give_a_clear_error_and_no_font) {
    const BadFont& c = GetParam();
    // The size matters to the table: the row with a glyph outside the texture expects 32x32 in its
    // message.
    auto texture = std::make_shared<Texture>(std::make_shared<TextureRoot>(32, 32));
    auto result = c.xml ? BitmapFont::fromXml(texture, c.text) : BitmapFont::fromJsonText(texture, c.text);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
}

// Each row is broken in one respect so that its message can be told apart. In glyph_outside the x
// range is 30 + 8 = 38, past the width of 32. Syntax, the root element, required fields, number
// format and value ranges each have their own wording.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFontDescriptors,
    ::testing::Values(
        BadFont{"not_xml", true, "<font><info", "not XML"},
        BadFont{"wrong_root", true, "<typeface/>", "not <font>"},
        BadFont{"no_common", true, "<font><info size='10'/></font>", "no <common>"},
        BadFont{"no_line_height", true, "<font><common base='10'/></font>", "no \"lineHeight\""},
        BadFont{"zero_line_height", true, "<font><common lineHeight='0'/></font>", "must be positive"},
        BadFont{"glyph_outside", true,
                "<font><common lineHeight='10'/><chars><char id='65' x='30' y='0' width='8' height='8'/></chars></font>",
                "char 65 lies outside the 32x32 texture"},
        BadFont{"two_pages", true,
                "<font><common lineHeight='10'/><pages><page id='0'/><page id='1'/></pages></font>", "more than one page"},
        BadFont{"bad_id", true, "<font><common lineHeight='10'/><chars><char id='x' x='0' y='0' width='1' height='1'/></chars></font>",
                "\"id\" is not a number"},
        BadFont{"not_a_character", true,
                "<font><common lineHeight='10'/><chars><char id='-5' x='0' y='0' width='1' height='1'/></chars></font>",
                "is not a character"},
        BadFont{"json_no_common", false, R"({"chars": []})", "no \"common\""},
        BadFont{"json_chars_not_list", false, R"({"common": {"lineHeight": 10}, "chars": {}})", "\"chars\" is not a list"},
        BadFont{"json_kerning_incomplete", false, R"({"common": {"lineHeight": 10}, "kernings": [{"first": 65}]})",
                "kerning has no \"second\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapFontTest, glyphs_must_come_from_the_fonts_texture) {
    auto texture = std::make_shared<Texture>(std::make_shared<TextureRoot>(8, 8));
    // This texture has the same size as the font's own, so the refusal must come from its being a
    // different texture, not from its dimensions.
    auto other = std::make_shared<Texture>(std::make_shared<TextureRoot>(8, 8));
    BitmapFont font("f", texture, 8, 10, 8);
    BitmapGlyph g;
    g.id = U'x';
    g.texture = other;
    EXPECT_THROW(font.addGlyph(g), Error);
}
