/*
 * Checks a text field that lays out formatted characters and draws them into pixels. Text comes in
 * plain or as HTML, formats apply to character ranges, and the box either follows the text or has
 * a set size, with a gutter of 2 pixels at the sides. The same picture is drawn in three ways:
 * straight into a pixel buffer, through the display list's painter, and into a bitmap with
 * filters, clip and mask. Tests are skipped without the default font.
 */
#include "platform/devicefont/NativeTextField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/devicefont/DeviceFonts.h"
#include "platform/display/Painter.h"
#include "platform/display/Shape.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/GlowFilter.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {
namespace {

class NativeTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts->fileFor("DejaVuSans", false)) GTEST_SKIP() << "the default font is not installed";
        fonts->setReporter([](std::string_view, bool) {});
        CharFormat f;
        f.size = 20;
        f.color = 0x0000FF;
        field.setDefaultTextFormat(f);
    }
    // Which colours the opaque pixels of columns [from, to) have.
    static std::set<uint32_t> colours(const PixelBuffer& px, int from, int to) {
        std::set<uint32_t> seen;
        // Partly transparent edge pixels are left out, so only the pure text colours are
        // collected.
        for (int y = 0; y < px.height(); ++y)
            for (int x = from; x < to; ++x)
                if ((px.pixel(x, y) >> 24) == 0xFF) seen.insert(px.pixel(x, y) & 0xFFFFFF);
        return seen;
    }
    std::shared_ptr<DeviceFonts> fonts = std::make_shared<DeviceFonts>();
    NativeTextField field{fonts};
};

TEST_F(NativeTextFieldTest, a_font_tag_colours_its_text_and_the_rest_keeps_the_default_colour) {
    field.setAutoSize(NativeTextField::AutoSize::Left);
    field.setHtmlText("<font color='#FF0000'>A</font>B");
    EXPECT_EQ(field.text(), "AB");
    PixelBuffer px(static_cast<int>(std::ceil(field.boxWidth())), static_cast<int>(std::ceil(field.boxHeight())));
    field.drawInto(px, Matrix());
    // The caret before character 1 is where A ends and B begins, so the columns on either side
    // hold one colour each.
    const int split = static_cast<int>(std::lround(field.caretX(1)));
    EXPECT_EQ(colours(px, 0, split), (std::set<uint32_t>{0xFF0000}));
    EXPECT_EQ(colours(px, split, px.width()), (std::set<uint32_t>{0x0000FF}));
}

TEST_F(NativeTextFieldTest, auto_size_fits_the_box_to_the_text_from_the_left_inside_the_gutter) {
    field.setAutoSize(NativeTextField::AutoSize::Left);
    field.setPosition(40, 30);
    field.setText("Lumivane");
    EXPECT_GT(field.textWidth(), 50);
    EXPECT_DOUBLE_EQ(field.boxWidth(), field.textWidth() + 4);
    EXPECT_DOUBLE_EQ(field.boxHeight(), field.textHeight() + 4);
    EXPECT_DOUBLE_EQ(field.width(), field.boxWidth());
    EXPECT_EQ(field.x(), 40) << "the top left stays";
    const double before = field.textWidth();
    field.setText("Lumivane Slots");
    EXPECT_GT(field.textWidth(), before);
}

TEST_F(NativeTextFieldTest, word_wrap_breaks_at_the_last_blank_that_fits_and_counts_lines) {
    field.setText("aaa bbb ccc");
    const double oneWord = fonts->measure({"_sans", 20}, "aaa bbb");
    field.setWordWrap(true);
    // Room for aaa bbb, the gutter of 4 and 1 pixel to spare: ccc has to go to a second line.
    field.setWidth(oneWord + 4 + 1);
    EXPECT_EQ(field.numLines(), 2);
    // Of 10 pixels the gutter leaves 6. The text has 11 characters, 9 of them letters, which gives
    // the limits 9 and 11.
    field.setWidth(10);
    EXPECT_GE(field.numLines(), 9) << "words longer than the line are cut, a character a line at least";
    EXPECT_LE(field.numLines(), 11);
    field.setWordWrap(false);
    EXPECT_EQ(field.numLines(), 1);
    // A CR LF pair is one break, and the final newline opens an empty fourth line that counts
    // towards the height.
    field.setText("one\ntwo\r\nthree\n");
    EXPECT_EQ(field.numLines(), 4);
    const auto m = fonts->metrics({"_sans", 20});
    const double lineHeight = m.ascent + m.descent;
    EXPECT_DOUBLE_EQ(field.textHeight(), 4 * lineHeight);
}

TEST_F(NativeTextFieldTest, ranges_take_formats_and_paragraphs_align_in_the_box) {
    field.setText("ab");
    NativeTextFormat bigger;
    bigger.size = 40;
    // The range is half open: from 1 up to but not including 2, so only b grows.
    field.setTextFormat(bigger, 1, 2);
    EXPECT_EQ(field.getTextFormat(0).size, 20);
    EXPECT_EQ(field.getTextFormat(1).size, 40);
    EXPECT_EQ(field.getTextFormat(1).color, 0x0000FFu) << "members not set are kept";
    field.setWidth(300);
    NativeTextFormat right;
    right.align = TextAlign::Right;
    field.setTextFormat(right);
    // The caret after the last character lies at the right edge minus the gutter, 300 - 2 = 298.
    EXPECT_NEAR(field.caretX(2), 298, 0.5);
}

TEST_F(NativeTextFieldTest, a_password_draws_bullets_but_keeps_its_text_and_bad_utf8_shows_replacements) {
    field.setAutoSize(NativeTextField::AutoSize::Left);
    field.setText("iiii");
    const double plain = field.textWidth();
    field.setDisplayAsPassword(true);
    EXPECT_EQ(field.text(), "iiii");
    // Bullets are measured instead of the narrow letters, so the width changes while text() does
    // not.
    EXPECT_NE(field.textWidth(), plain);
    field.setText("a\xFF");
    EXPECT_EQ(field.characters(), U"a\uFFFD");
}

TEST_F(NativeTextFieldTest, background_border_and_the_alpha_multiplier_draw_into_the_pixels) {
    field.setWidth(40);
    field.setHeight(20);
    field.setBorder(true);
    field.setBorderColor(0xFF0000);
    // Scales the 40 by 20 box to exactly the 80 by 40 buffer, so pixel 79, 39 is its last corner.
    Matrix doubled{2, 0, 0, 2, 0, 0};
    PixelBuffer border(80, 40);
    // Half of 255 is 127.5, which rounds up to the alpha 0x80.
    field.drawInto(border, doubled, 0.5);
    EXPECT_EQ(border.pixel(0, 0), 0x80FF0000u) << "the border at half alpha";
    EXPECT_EQ(border.pixel(79, 39), 0x80FF0000u) << "scaled to the box";
    EXPECT_EQ(border.pixel(40, 20), 0u);
    field.setBorder(false);
    field.setBackground(true);
    field.setBackgroundColor(0x00FF00);
    PixelBuffer background(80, 40);
    field.drawInto(background, doubled, 0.5);
    EXPECT_EQ(background.pixel(40, 20), 0x8000FF00u);
    EXPECT_EQ(field.antiAliasType(), "advanced") << "kept without effect";
}

TEST_F(NativeTextFieldTest, shown_in_the_display_list_it_draws_its_own_picture) {
    field.setText("Hi");
    field.setAutoSize(NativeTextField::AutoSize::Left);
    Painter painter;
    painter.begin();
    painter.drawObject(field);
    EXPECT_EQ(painter.quadCount(), 1u);
    ASSERT_EQ(painter.batchCount(), 1u);
    EXPECT_EQ(painter.batches()[0].texture->width(), static_cast<int>(std::ceil(field.boxWidth())));
}

// Pixels with any alpha inside a rectangle.
int inked(const BitmapData& b, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (b.getPixel32(x, y) >> 24) ++n;
    return n;
}

TEST_F(NativeTextFieldTest, its_bitmap_filters_apply_wherever_it_is_drawn_and_a_colour_recolours_the_whole_text) {
    field.setAutoSize(NativeTextField::AutoSize::Left);
    field.setHtmlText("<font color='#FF0000'>A</font>B");
    const int w = static_cast<int>(std::ceil(field.boxWidth())), h = static_cast<int>(std::ceil(field.boxHeight()));
    // Leaves a margin of 20 pixels around the box on a canvas 40 larger each way, so the top 20
    // rows show only what reaches beyond the box.
    const Matrix inside{1, 0, 0, 1, 20, 20};
    auto plain = BitmapData::create(w + 40, h + 40).value;
    plain->draw(static_cast<const IBitmapDrawable&>(field), inside);
    EXPECT_EQ(inked(*plain, 0, 0, w + 40, 20), 0) << "nothing above the box without filters";

    GlowFilter::Settings green;
    green.color = 0x00FF00;
    green.blurX = green.blurY = 32;
    green.strength = 4;
    field.setFilters({std::make_shared<GlowFilter>(green)});
    EXPECT_TRUE(field.filter()) << "the display list draws them too";
    auto glowing = BitmapData::create(w + 40, h + 40).value;
    glowing->draw(static_cast<const IBitmapDrawable&>(field), inside);
    EXPECT_GT(inked(*glowing, 0, 0, w + 40, 20), 0) << "the glow reaches beyond the box";
    auto clipped = BitmapData::create(w + 40, h + 40).value;
    // The clip ends at 20 + w/2, which falls inside a pixel for an odd w. With w = 31 it is 35.5,
    // so column 35 may be touched and the check below starts at 21 + 15 = 36.
    const Rectangle left{0, 0, 20.0 + w / 2.0, h + 40.0};
    clipped->draw(static_cast<const IBitmapDrawable&>(field), inside, 1, BlendMode::Normal, &left);
    EXPECT_EQ(inked(*clipped, 21 + w / 2, 0, w + 40, h + 40), 0) << "only inside the clip";
    EXPECT_GT(inked(*clipped, 0, 0, 20 + w / 2, h + 40), 0);

    // A gradient masked by the filtered field: the glow's reach shows the gradient too.
    auto fill = std::make_shared<Shape>();
    // Moved by 20 it covers the whole canvas from 0, 0, so an empty spot in the result is the work
    // of the mask.
    fill->drawRect(-20, -20, w + 40, h + 40, 0xFFFF00);
    fill->setCacheAsBitmap(true);
    // The field is a fixture member, so this pointer must not delete it; hence the deleter that
    // does nothing.
    auto held = std::shared_ptr<NativeTextField>(&field, [](NativeTextField*) {});
    fill->setMask(held);
    auto masked = BitmapData::create(w + 40, h + 40).value;
    masked->draw(static_cast<const DisplayObject&>(*fill), inside);
    fill->setMask(nullptr);
    EXPECT_GT(inked(*masked, 0, 0, w + 40, 20), 0) << "masked by the glow's alpha, not the box";
    EXPECT_EQ(inked(*masked, 0, 0, 4, 4), 0);

    field.setFilters({});
    EXPECT_FALSE(field.filter());
    // Replaces the red given by the font tag too, not just the default colour.
    field.setColor(0x00FF00);
    EXPECT_EQ(field.color(), 0x00FF00u);
    PixelBuffer px(w, h);
    field.drawInto(px, Matrix());
    EXPECT_EQ(colours(px, 0, w), (std::set<uint32_t>{0x00FF00})) << "both runs";
}

}  // namespace
}  // namespace lumi
