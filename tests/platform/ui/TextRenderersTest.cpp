/*
 * Checks three text renderers by their measurements: glyph positions for bitmap fonts, and texture
 * snapshots and field contents for the two that draw through a text field. Bitmap results come
 * from a fixed test font, so they are exact numbers. Device font results depend on an installed
 * font; they are compared with the font's own measurement, and the tests are skipped without it.
 * Layout is triggered by validate or by asking for a measurement, with no stage or frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/devicefont/DeviceFonts.h"
#include "platform/devicefont/NativeTextField.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "platform/ui/BitmapFontTextRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBlockTextRenderer.h"
#include "platform/ui/TextFieldTextRenderer.h"
#include "support/FontFixture.h"

namespace lumi::ui {
namespace {

class BitmapFontTextRendererTest : public ::testing::Test {
protected:
    std::shared_ptr<BitmapFontTextRenderer> renderer(const std::string& text) {
        auto r = std::make_shared<BitmapFontTextRenderer>();
        r->setFonts(fonts);
        BitmapFontTextFormat f;
        f.fontName = "PixelFont";
        r->setTextFormat(f);
        r->setText(text);
        return r;
    }
    std::shared_ptr<BitmapFontRegistry> fonts = lumi::testing::pixelFontRegistry();
};

TEST_F(BitmapFontTextRendererTest, AVA_is_kerned_at_the_fonts_pixel_positions) {
    auto r = renderer("AVA");
    const auto& a = r->arranged();
    ASSERT_EQ(a.glyphs.size(), 3u);
    // Advance 12, kerning A-V and V-A -2, y offset 2.
    EXPECT_EQ(a.glyphs[0].x, 0);
    EXPECT_EQ(a.glyphs[1].x, 10);
    EXPECT_EQ(a.glyphs[2].x, 20);
    EXPECT_EQ(a.glyphs[0].y, 2);
    // The last glyph starts at 20 and adds 10 to the width, not its full advance of 12.
    EXPECT_EQ(r->width(), 30);
    auto unkerned = renderer("AVA");
    BitmapFontTextFormat f = *unkerned->textFormat();
    f.isKerningEnabled = false;
    unkerned->setTextFormat(f);
    // Without the two pairs of -2 the third glyph stands at 2 * 12.
    EXPECT_EQ(unkerned->arranged().glyphs[2].x, 24);
}

TEST_F(BitmapFontTextRendererTest, word_wrap_at_a_width_measures_and_counts_the_lines) {
    auto r = renderer("AB CD EF");
    r->setWordWrap(true);
    r->setMaxWidth(50);  // "AB CD" would end at 54
    const Point size = r->measureText();
    // Not even two words fit into 50, so each of the three takes a line. With wrapping off the
    // maximum width stays set but no longer breaks the text.
    EXPECT_EQ(r->numLines(), 3);
    EXPECT_EQ(size.y, 3 * 18) << "three lines of 18";
    EXPECT_LE(size.x, 50);
    r->setWordWrap(false);
    EXPECT_EQ(r->numLines(), 1);
    EXPECT_EQ(r->baseline(), 16);
}

TEST_F(BitmapFontTextRendererTest, the_disabled_format_shows_while_its_context_is_disabled_and_no_font_draws_nothing) {
    auto r = renderer("AB");
    auto context = std::make_shared<Label>();
    // The renderer is not disabled itself: it looks at the label's state when it measures.
    // Doubling the size from 14 to 28 takes the width from 22 to 44.
    r->setStateContext(context);
    BitmapFontTextFormat disabled = *r->textFormat();
    disabled.size = 28;  // twice the font's own 14
    r->setDisabledTextFormat(disabled);
    EXPECT_EQ(r->measureText().x, 22);
    context->setIsEnabled(false);
    EXPECT_EQ(r->measureText().x, 44);
    // With neither fonts nor a format set, the text measures as nothing and does not fail.
    auto none = std::make_shared<BitmapFontTextRenderer>();
    none->setText("AB");
    EXPECT_EQ(none->measureText(), (Point{0, 0}));
}

class TextFieldTextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves out the test body, but TearDown still runs.
        if (!fonts->fileFor("DejaVuSans", false)) GTEST_SKIP() << "the default font is not installed";
        fonts->setReporter([](std::string_view, bool) {});
    }
    void TearDown() override {
        // Tests assign to these static settings directly, so they are set back here to keep one
        // test's values out of the next.
        TextFieldTextRenderer::maximumTextureDimension() = 2048;
        TextFieldTextRenderer::contentScaleFactor() = 1;
    }
    std::shared_ptr<TextFieldTextRenderer> renderer(const std::string& text, double size = 20) {
        auto r = std::make_shared<TextFieldTextRenderer>();
        r->setFonts(fonts);
        CharFormat f;
        f.size = size;
        r->setTextFormat(f);
        r->setText(text);
        return r;
    }
    std::shared_ptr<DeviceFonts> fonts = std::make_shared<DeviceFonts>();
};

TEST_F(TextFieldTextRendererTest, the_snapshot_is_the_measured_size_rounded_up_times_the_content_scale_factor) {
    for (double factor : {1.0, 2.0}) {
        TextFieldTextRenderer::contentScaleFactor() = factor;
        auto r = renderer("Lumivane Slots");
        r->validate();
        // Rounding comes before scaling: the measured width plus 4 goes up to whole points, and
        // the factor then multiplies those. At 2 the texture has twice the pixels in each
        // direction, while the image keeps its size in points.
        const double expectedWidth = std::ceil(fonts->measure({"_sans", 20}, "Lumivane Slots") + 4);
        EXPECT_EQ(r->width(), expectedWidth);
        EXPECT_EQ(r->snapshotWidth(), static_cast<int>(expectedWidth * factor));
        EXPECT_EQ(r->snapshotHeight(), static_cast<int>(std::ceil(r->height()) * factor));
        ASSERT_TRUE(r->textSnapshot());
        EXPECT_NEAR(r->textSnapshot()->width(), r->width(), 1e-9) << "the image is in points";
        EXPECT_TRUE(r->textSnapshots().empty());
    }
}

TEST_F(TextFieldTextRendererTest, a_text_wider_than_the_largest_texture_is_cut_into_tiles_from_the_left) {
    TextFieldTextRenderer::maximumTextureDimension() = 256;
    auto r = renderer("wide");
    r->setWidth(600);
    r->validate();
    ASSERT_TRUE(r->textSnapshot());
    // 600 points are cut into 256, 256 and 88. The first tile is textSnapshot and the list holds
    // only the others, so it has two entries, and the last texture is just as wide as the
    // remainder.
    ASSERT_EQ(r->textSnapshots().size(), 2u);
    EXPECT_EQ(r->textSnapshot()->x(), 0);
    EXPECT_EQ(r->textSnapshots()[0]->x(), 256);
    EXPECT_EQ(r->textSnapshots()[1]->x(), 512);
    EXPECT_EQ(r->textSnapshots()[1]->texture()->root()->width(), 600 - 512);

    const auto* firstRoot = r->textSnapshot()->texture()->root().get();
    // The version shows that new pixels were uploaded although the texture object stayed the same.
    const auto version = firstRoot->version();
    r->setText("same size");
    r->validate();
    EXPECT_EQ(r->textSnapshot()->texture()->root().get(), firstRoot) << "uploaded into the same texture";
    EXPECT_NE(firstRoot->version(), version);
    // 300 needs 256 and 44, so one further tile is left in the list.
    r->setWidth(300);
    r->validate();
    EXPECT_NE(r->textSnapshot()->texture()->root().get(), firstRoot) << "a new size makes new textures";
    EXPECT_EQ(r->textSnapshots().size(), 1u) << "tiles no longer needed are gone";
}

TEST_F(TextFieldTextRendererTest, html_is_read_only_when_asked_and_never_by_a_text_block) {
    auto r = renderer("<b>x</b>");
    r->validate();
    EXPECT_EQ(r->textField().text(), "<b>x</b>");
    r->setIsHTML(true);
    r->validate();
    EXPECT_EQ(r->textField().text(), "x");
    // The text block has the same isHTML setter, but its field must keep the tags as plain
    // characters.
    auto block = std::make_shared<TextBlockTextRenderer>();
    block->setFonts(fonts);
    block->setIsHTML(true);
    block->setText("<b>x</b>");
    block->validate();
    EXPECT_EQ(block->textField().text(), "<b>x</b>");
}

TEST_F(TextFieldTextRendererTest, a_label_places_its_renderer_inside_the_paddings_and_measures_it) {
    auto label = std::make_shared<Label>();
    label->setTextRendererFactory([this] {
        auto r = std::make_shared<TextFieldTextRenderer>();
        r->setFonts(fonts);
        return r;
    });
    label->setText("Label");
    label->setPadding(5);
    TextStyle style;
    style.size = 30;
    style.color = 0xFF0000;
    label->fontStyles()->setFormat(style);
    label->validate();
    // The label hands out its renderer as the general type; the cast gives access to the text
    // field behind it.
    auto r = std::dynamic_pointer_cast<TextFieldTextRenderer>(label->textRenderer());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x(), 5);
    EXPECT_EQ(r->textField().defaultTextFormat().size, 30) << "the label's font styles reach the renderer";
    // The padding of 5 counts on both sides, so the label is 10 wider than its renderer.
    EXPECT_EQ(label->width(), r->width() + 10);
    label->dispose();
    label->setText("after");
    EXPECT_EQ(label->text(), "Label") << "a disposed label takes no writes";
}

}  // namespace
}  // namespace lumi::ui
