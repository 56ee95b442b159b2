/*
 * Checks the text field as a display object: what it draws through the painter, how it resolves
 * its font name, and how its box, format and text drive the layout. The fixture hands its fields a
 * shared font registry, so a test can add or remove fonts after a field exists and watch the field
 * react. Results are read from the painter's batches, from arranged(), or from the bounds, and the
 * expected numbers follow from the pixel font's metrics.
 */
#include "platform/text/TextField.h"

#include <gtest/gtest.h>

#include "support/FontFixture.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

using namespace lumi;

namespace {

class TextFieldTest : public ::testing::Test {
protected:
    // Left and top alignment put the first glyph at the box's origin, so expected positions can be
    // read straight from the font's metrics without any centring offset.
    std::shared_ptr<TextField> field(const std::string& text, double w = 200, double h = 30) {
        TextFormat f;
        f.font = "PixelFont";
        f.hAlign = HAlign::Left;
        f.vAlign = VAlign::Top;
        return std::make_shared<TextField>(fonts, w, h, text, f);
    }
    std::shared_ptr<BitmapFontRegistry> fonts = lumi::testing::pixelFontRegistry();
};

}  // namespace

TEST_F(TextFieldTest, a_kerned_line_draws_in_one_batch_at_the_fonts_positions) {
    auto stage = std::make_shared<Stage>(400, 100);
    auto t = field("AVA");
    t->setPosition(10, 20);
    t->setColor(0xFFCC00);
    stage->addChild(t);
    Painter painter;
    painter.begin();
    painter.drawObject(*stage);
    // The batch count is asserted first because the lines below index into batch 0. Three glyphs
    // of four vertices each give the 12 vertices.
    ASSERT_EQ(painter.batchCount(), 1u);
    const DrawBatch& b = painter.batches()[0];
    ASSERT_EQ(b.vertices.size(), 12u);
    // Stage positions are the field's (10, 20) plus the layout. The first A is at 10, V at 10 + 12
    // - 2 = 20, and the second A at 20 + 12 - 2 = 30. Vertically the y offset gives 20 + 2 = 22,
    // and the 14 high glyph ends at 36.
    EXPECT_EQ(b.vertices[0].x, 10);
    EXPECT_EQ(b.vertices[4].x, 20);  // V kerned 2 closer
    EXPECT_EQ(b.vertices[8].x, 30);
    EXPECT_EQ(b.vertices[0].y, 22);
    EXPECT_EQ(b.vertices[3].y, 36);
    EXPECT_EQ(b.vertices[0].r, 0xFF);
    EXPECT_EQ(b.vertices[0].g, 0xCC);
    EXPECT_FALSE(b.smoothing);
}

TEST_F(TextFieldTest, a_missing_font_is_reported_and_picked_up_once_registered) {
    auto t = field("AB");
    t->setFontName("Reels");
    EXPECT_EQ(t->fontError(), "No bitmap font named \"Reels\"");
    EXPECT_TRUE(t->arranged().glyphs.empty());
    // Nothing is set on the field after this call. It has already reported the font as missing and
    // arranged no glyphs, so it must look the name up again instead of keeping that failure.
    fonts->add("Reels", lumi::testing::pixelFont());
    EXPECT_EQ(t->fontError(), "");
    EXPECT_EQ(t->arranged().glyphs.size(), 2u);
}

TEST_F(TextFieldTest, a_missing_glyph_is_reported_by_the_field) {
    auto t = field("Win: 5x");
    // The result is in order of appearance. The capital W, the colon, the space and the digit have
    // glyphs; the lower-case letters do not.
    EXPECT_EQ(t->missingCharacters(), U"inx");
}

TEST_F(TextFieldTest, auto_size_follows_the_text_from_the_left) {
    auto t = field("AB", 0, 0);
    t->setAutoSize(TextField::AutoSize::Both);
    // The width runs to the right edge of the last glyph, not to its advance: 12 for A plus the 10
    // wide B is 22, by one line of 18. With a C added it becomes 12 + 12 + 10 = 34.
    EXPECT_EQ(t->bounds(t.get()), (Rectangle{0, 0, 22, 18}));
    t->setText("ABC");
    EXPECT_EQ(t->bounds(t.get()).width, 34);
}

TEST_F(TextFieldTest, the_box_is_the_hit_area_and_changes_relayout) {
    auto t = field("A", 100, 40);
    // The point is far from the single small glyph in the top-left corner but inside the 100x40
    // box, so the box decides the hit, not the drawn letters.
    EXPECT_TRUE(t->containsPoint({90, 30}));
    EXPECT_FALSE(t->containsPoint({101, 30}));
    TextFormat f = t->format();
    f.hAlign = HAlign::Right;
    t->setFormat(f);
    // A right-aligned glyph starts at the box width less its own width: 100 - 10 = 90. At size 28
    // the glyph is 20 wide, giving 80, and in the 50 wide box 50 - 20 = 30. Each setter must
    // therefore discard the earlier arrangement.
    EXPECT_EQ(t->arranged().glyphs[0].x, 90);
    t->setFontSize(28);
    EXPECT_EQ(t->arranged().glyphs[0].x, 80);
    t->setSize(50, 40);
    EXPECT_EQ(t->arranged().glyphs[0].x, 30);
}

TEST_F(TextFieldTest, a_disposed_field_draws_nothing_and_lets_its_font_go) {
    auto t = field("AB");
    std::weak_ptr<BitmapFont> font = fonts->find("PixelFont");
    // Laying out first makes the field use its font. Once the registry has removed the font, a
    // reference kept by the field would hold it alive, so the expiry check shows that dispose()
    // releases it.
    t->arranged();
    fonts->remove("PixelFont");
    t->dispose();
    EXPECT_TRUE(font.expired());
    Painter painter;
    painter.begin();
    t->render(painter);
    EXPECT_EQ(painter.quadCount(), 0u);
}

TEST_F(TextFieldTest, a_font_name_that_is_no_bitmap_font_draws_in_that_device_font_when_given_device_fonts) {
    auto deviceFonts = std::make_shared<DeviceFonts>();
    // The test depends on a font installed on the machine, so it is skipped, not failed, where
    // that font is absent.
    if (!deviceFonts->fileFor("DejaVuSans", false)) GTEST_SKIP() << "the default font is not installed";
    TextFormat f;
    f.font = "DejaVuSans";
    f.size = 24;
    f.color = 0xFF0000;
    auto plain = std::make_shared<TextField>(fonts, 200, 40, "12,345", f);
    EXPECT_FALSE(plain->fontError().empty()) << "without device fonts the name is a missing font";
    auto odometer = std::make_shared<TextField>(fonts, 200, 40, "12,345", f);
    odometer->setDeviceFonts(deviceFonts);
    EXPECT_TRUE(odometer->drawsDeviceFont());
    EXPECT_EQ(odometer->fontError(), "");
    Painter painter;
    painter.begin();
    painter.drawObject(*odometer);
    ASSERT_EQ(painter.batchCount(), 1u);
    const auto& pixels = painter.batches()[0].texture->pixels();
    // Glyph edges may be blended to partial alpha, so the search wants just one fully covered
    // pixel: opaque red, 0xFFFF0000 with alpha in the top byte.
    bool red = false;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) == 0xFFFF0000u) red = true;
    EXPECT_TRUE(red) << "drawn in the format's colour";
    const Rectangle text = odometer->textBounds();
    // The format's vertical alignment was left at its default here, and the text block is expected
    // in the middle: a block 28 high, for example, would start at (40 - 28) / 2 = 6.
    EXPECT_NEAR(text.y, (40 - text.height) / 2, 0.01) << "centred in the box as the format aligns";
    // The device fonts stay set on the field; changing the name alone switches the source, because
    // the bitmap registry takes precedence.
    odometer->setFontName("PixelFont");
    EXPECT_FALSE(odometer->drawsDeviceFont()) << "a bitmap font of the name wins";
}
