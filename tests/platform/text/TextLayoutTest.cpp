/*
 * Checks the layout step on its own, without a field or a painter: UTF-8 is decoded to code
 * points, and arrange() turns these, a font, a format and a box into positioned glyphs. A table
 * covers kerning, spacing, alignment, line breaks and wrapping; separate tests cover automatic
 * scaling, characters without a glyph, and decoding.
 */
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include "support/FontFixture.h"

using namespace lumi;

namespace {

// One layout case. xs and ys run in parallel, one entry per placed glyph, and must be equally
// long, since the test indexes ys by the length of xs.
struct Row {
    const char* name;
    std::string text;
    TextFormat format;
    TextLayout::Box box;
    std::vector<double> xs;
    std::vector<double> ys;
};

TextFormat topLeft(double size = 14) {
    TextFormat f;
    f.size = size;
    f.hAlign = HAlign::Left;
    f.vAlign = VAlign::Top;
    return f;
}

// Works on its own copy of the format, so a table row can change a few fields inline. The change
// is a plain function pointer, which means the lambdas passed here cannot capture anything.
TextFormat with(TextFormat f, void (*change)(TextFormat&)) {
    change(f);
    return f;
}

}  // namespace

class Layouts : public ::testing::TestWithParam<Row> {};

// Positions are the glyphs' top-left corners, from the font's metrics: glyphs 10 wide with a
// y offset of 2, advances of 12 (8 for the space), lines of 18, A-V and V-A kerned by -2.
TEST_P(Layouts, place_glyphs_where_the_metrics_say) {
    static auto font = lumi::testing::pixelFont();
    const Row& row = GetParam();
    ArrangedText a = TextLayout::arrange(*font, TextLayout::decodeUtf8(row.text), row.format, row.box);
    // An assertion, not an expectation, because the loop would read past the end of the glyphs if
    // fewer came back.
    ASSERT_EQ(a.glyphs.size(), row.xs.size());
    for (std::size_t i = 0; i < row.xs.size(); ++i) {
        EXPECT_DOUBLE_EQ(a.glyphs[i].x, row.xs[i]) << "glyph " << i;
        EXPECT_DOUBLE_EQ(a.glyphs[i].y, row.ys[i]) << "glyph " << i;
    }
}

// Some rows worked out. Centred "AV" is 12 - 2 + 10 = 20 wide, so x is (100 - 20) / 2 = 40 and y
// is (50 - 18) / 2 + 2 = 18. In "AB CD" the C would span 32 to 42, past 40, so the line breaks at
// the space, which yields no glyph of its own. "ABCD" has no space: D would end at 46 and moves
// down alone.
INSTANTIATE_TEST_SUITE_P(
    Table, Layouts,
    ::testing::Values(
        Row{"kerning", "AVA", topLeft(), {200, 30}, {0, 10, 20}, {2, 2, 2}},
        Row{"no_kerning", "AVA", with(topLeft(), [](TextFormat& f) { f.kerning = false; }), {200, 30}, {0, 12, 24},
            {2, 2, 2}},
        Row{"double_size", "AVA", topLeft(28), {400, 60}, {0, 20, 40}, {4, 4, 4}},
        Row{"letter_spacing", "AB", with(topLeft(), [](TextFormat& f) { f.letterSpacing = 3; }), {200, 30}, {0, 15},
            {2, 2}},
        Row{"centred_both_ways", "AV", with(topLeft(), [](TextFormat& f) { f.hAlign = HAlign::Center; f.vAlign = VAlign::Center; }),
            {100, 50}, {40, 50}, {18, 18}},
        Row{"right_bottom", "AB", with(topLeft(), [](TextFormat& f) { f.hAlign = HAlign::Right; f.vAlign = VAlign::Bottom; }),
            {100, 50}, {78, 90}, {34, 34}},
        Row{"newline_and_leading", "A\nB", with(topLeft(), [](TextFormat& f) { f.leading = 4; }), {100, 100}, {0, 0},
            {2, 24}},
        Row{"wrap_at_the_last_space", "AB CD", topLeft(), {40, 100, true}, {0, 12, 0, 12}, {2, 2, 20, 20}},
        Row{"wrap_inside_a_long_word", "ABCD", topLeft(), {40, 100, true}, {0, 12, 24, 0}, {2, 2, 2, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, auto_scale_takes_the_largest_whole_size_that_fits) {
    auto font = lumi::testing::pixelFont();
    // Wrapping is off and auto scale on, so shrinking is the one way to fit. The width decides: at
    // size 7 the line is 9 high, well within 30.
    TextLayout::Box box{30, 30, false, true};
    ArrangedText a = TextLayout::arrange(*font, U"ABCDE", topLeft(), box);
    // 58 points wide at size 14; 58 * 7 / 14 = 29 fits, size 8 would not.
    EXPECT_EQ(a.size, 7);
    EXPECT_LE(a.bounds.right(), 30);
}

TEST(TextLayoutTest, missing_characters_are_listed_once_and_drawn_as_question_marks) {
    auto font = lumi::testing::pixelFont();
    ArrangedText a = TextLayout::arrange(*font, U"Abb", topLeft(), {200, 30});
    EXPECT_EQ(a.missing, U"b");
    ASSERT_EQ(a.glyphs.size(), 3u);
    EXPECT_EQ(a.glyphs[1].glyph->id, U'?');
    EXPECT_EQ(a.glyphs[2].x, 24);
}

TEST(TextLayoutTest, utf8_decodes_to_code_points) {
    // Covers sequences of one, two and four bytes: C3 A9 gives E9, and F0 9F 8E B0 gives 1F3B0.
    // The byte FF cannot occur in UTF-8 and becomes the replacement character.
    EXPECT_EQ(TextLayout::decodeUtf8("A\xC3\xA9\xF0\x9F\x8E\xB0"), U"A\u00E9\U0001F3B0");
    EXPECT_EQ(TextLayout::decodeUtf8("\xFF"), U"\uFFFD");
}
