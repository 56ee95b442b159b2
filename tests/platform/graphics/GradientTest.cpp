/*
 * Draws gradient fills into small bitmaps and reads single pixels back to check direction,
 * padding, radial falloff and interpolation between stops. The first four cases share one white to
 * black fill, so the red value of a pixel tells how far along the gradient it lies. Each of them
 * builds a gradient box, fills a Shape with it, renders the shape and samples the result. The last
 * case shows a gradient through a filtered text mask and compares the whole picture with a golden
 * image.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "platform/display/GradientFill.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/FilterChain.h"
#include "platform/graphics/GlowFilter.h"
#include "platform/text/TextField.h"
#include "support/FontFixture.h"
#include "support/GoldenImage.h"

using namespace lumi;

namespace {

GradientFill whiteToBlack(GradientFill::Type type, const Matrix& box) {
    GradientFill g;
    g.type = type;
    g.colors = {0xFFFFFF, 0x000000};
    g.alphas = {1, 1};
    // Ratios are positions along the box from 0 to 255, so these two stops sit at its very ends.
    g.ratios = {0, 255};
    g.box = box;
    return g;
}

std::shared_ptr<BitmapData> drawn(const Shape& shape, int w, int h) {
    auto b = BitmapData::create(w, h).value;
    b->draw(shape);
    return b;
}

// Pixels read as ARGB, which puts red in bits 16 to 23. Both stops are greys, so green and blue
// would tell nothing more.
int red(const BitmapData& b, int x, int y) { return int((b.getPixel32(x, y) >> 16) & 0xFF); }

}  // namespace

TEST(GradientTest, a_linear_gradient_at_rotation_0_runs_left_to_right) {
    Shape s;
    ASSERT_TRUE(s.drawGradientRect(0, 0, 256, 4, whiteToBlack(GradientFill::Type::Linear, GradientFill::createGradientBox(256, 4))));
    auto b = drawn(s, 256, 4);
    for (int x = 0; x < 256; ++x) {
        // The box is 256 pixels long, so red drops about one level per column: 255 at x = 0, 127
        // at x = 128. The tolerance of 1 absorbs rounding.
        ASSERT_NEAR(red(*b, x, 2), 255 - x, 1) << x;
        ASSERT_EQ(b->getPixel32(x, 2) >> 24, 0xFFu);
    }
}

TEST(GradientTest, rotation_a_quarter_turn_runs_top_to_bottom) {
    Shape s;
    s.drawGradientRect(0, 0, 4, 256,
                       whiteToBlack(GradientFill::Type::Linear, GradientFill::createGradientBox(4, 256, std::numbers::pi / 2)));
    auto b = drawn(s, 4, 256);
    for (int y = 0; y < 256; ++y) ASSERT_NEAR(red(*b, 1, y), 255 - y, 1) << y;
}

TEST(GradientTest, the_ends_are_padded_with_the_end_colours) {
    Shape s;
    // A box of 128 from x = 64 on a rectangle of 256.
    s.drawGradientRect(0, 0, 256, 2, whiteToBlack(GradientFill::Type::Linear, GradientFill::createGradientBox(128, 2, 0, 64)));
    auto b = drawn(s, 256, 2);
    for (int x : {0, 30, 63}) EXPECT_EQ(red(*b, x, 0), 255) << x;
    for (int x : {192, 220, 255}) EXPECT_EQ(red(*b, x, 0), 0) << x;
    // The box spans 64 to 192, so x = 128 is its middle. Red falls about two levels per pixel
    // here, hence the wider tolerance.
    EXPECT_NEAR(red(*b, 128, 0), 127, 2);
}

TEST(GradientTest, a_radial_gradient_is_centred_on_its_box) {
    Shape s;
    s.drawGradientRect(0, 0, 100, 100, whiteToBlack(GradientFill::Type::Radial, GradientFill::createGradientBox(100, 100)));
    auto b = drawn(s, 100, 100);
    // The centre (50, 50) lies on a pixel corner, so pixels 49 and 50 are equally far from it,
    // about 0.7 of a radius of 50. That costs under 4 levels of red.
    EXPECT_GT(red(*b, 49, 49), 245);
    EXPECT_EQ(red(*b, 49, 49), red(*b, 50, 50));
    // Pixel centres 24.5 from the centre either way.
    EXPECT_EQ(red(*b, 25, 50), red(*b, 74, 50));
    EXPECT_EQ(red(*b, 50, 25), red(*b, 50, 74));
    // The centre of pixel 75 is 25.5 from the middle, just over half the radius, which gives about
    // 125.
    EXPECT_NEAR(red(*b, 75, 50), 127, 4);
    EXPECT_EQ(red(*b, 0, 0), 0);  // beyond the circle: padded
}

TEST(GradientTest, stops_colours_and_alphas_interpolate_and_bad_lists_are_refused) {
    GradientFill g;
    g.colors = {0xFF0000, 0x00FF00, 0x0000FF};
    g.alphas = {1, 0.5, 0};
    g.ratios = {0, 51, 255};
    EXPECT_EQ(g.colorAtRatio(0), 0xFFFF0000u);
    EXPECT_EQ(g.colorAtRatio(51), 0x8000FF00u);
    EXPECT_EQ(g.colorAtRatio(255), 0x000000FFu);
    // Ratio 153 is halfway between the stops at 51 and 255. Green and blue meet at 0x80 each and
    // alpha at 0.25, or 0x40; the colour is not weighted by alpha, although the blue stop is fully
    // transparent.
    EXPECT_EQ(g.colorAtRatio(153), 0x40008080u);
    Shape s;
    std::string error;
    // Three fills must be refused: a default one, one whose ratios go backwards, and one with
    // fewer alphas than colours. The lambdas run at once and alter copies, so g stays intact.
    for (auto broken : {GradientFill{}, [&] {
                            GradientFill b = g;
                            b.ratios = {0, 200, 100};
                            return b;
                        }(),
                        [&] {
                            GradientFill b = g;
                            b.alphas.pop_back();
                            return b;
                        }()}) {
        EXPECT_FALSE(s.drawGradientRect(0, 0, 10, 10, broken, &error));
        EXPECT_FALSE(error.empty());
    }
    // A refused fill must leave no trace in the shape.
    EXPECT_TRUE(s.fills().empty());
}

TEST(GradientTest, a_text_with_glow_masks_a_gradient_by_its_alpha) {
    // The text's alpha, glow included, shows the gradient through a bitmap cache; the text
    // itself is not drawn.
    auto fonts = lumi::testing::pixelFontRegistry();
    TextFormat format;
    format.font = "PixelFont";
    format.hAlign = HAlign::Left;
    format.vAlign = VAlign::Top;
    auto text = std::make_shared<TextField>(fonts, 80, 20, "WIN", format);
    text->setPosition(6, 6);
    text->setFilter(std::make_shared<FilterChain>(std::vector<std::shared_ptr<BitmapFilter>>{
        std::make_shared<GlowFilter>(GlowFilter::Settings{0xFFFFFF, 0.6, 4, 4, 1, 1, false, false})}));
    auto box = std::make_shared<Shape>();
    GradientFill gold;
    gold.colors = {0xFFF080, 0xE0A000, 0x804000};
    gold.alphas = {1, 1, 1};
    gold.ratios = {0, 128, 255};
    gold.box = GradientFill::createGradientBox(60, 26, std::numbers::pi / 2);
    ASSERT_TRUE(box->drawGradientRect(0, 0, 60, 26, gold));
    box->setCacheAsBitmap(true);
    // The text serves only as a mask and is not added to the layer, so it takes part in the
    // drawing through box alone.
    box->setMask(text);
    auto layer = std::make_shared<Sprite>();
    layer->addChild(box);

    auto b = BitmapData::create(60, 26).value;
    b->draw(*layer);
    // Outside the text and its glow nothing shows; on a glyph the gradient does.
    EXPECT_EQ(b->getPixel32(59, 25) >> 24, 0u);
    lumi::testing::expectMatchesGolden(b->pixels(), "platform/graphics/golden/glow_text_gradient.png");
}
