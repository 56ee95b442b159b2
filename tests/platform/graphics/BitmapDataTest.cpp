/*
 * Checks bitmaps through their pixels: creating, scaling, drawing, encoding and uploading them.
 * Colours are 32-bit ARGB values, and failures come back as results with an error number, which
 * the tests compare. Where the outcome is exact, single pixels are compared; where a codec or a
 * second renderer rounds in its own way, whole pictures are compared with a tolerance on the mean
 * difference and on the share of differing pixels.
 */
#include "platform/graphics/BitmapData.h"

#include <gtest/gtest.h>

#include "platform/display/GradientQuad.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/image/ImageCodec.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "platform/text/TextField.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"
#include "support/FixtureFiles.h"
#include "support/FontFixture.h"
#include "support/GoldenImage.h"

using namespace lumi;

namespace {

// Alpha is the top byte of the ARGB value. The maximum finds fully covered glyph pixels without
// knowing where the letters land.
int maxAlpha(const BitmapData& b) {
    int m = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) m = std::max(m, int(b.getPixel32(x, y) >> 24));
    return m;
}

// Throws when the size is refused, so a mistake in the set-up fails the test with its message
// before a missing bitmap is used.
std::shared_ptr<BitmapData> make(int w, int h, bool transparent = true, uint32_t argb = 0) {
    auto r = BitmapData::create(w, h, transparent, argb);
    if (!r.ok()) throw std::runtime_error(r.error);
    return r.value;
}

}  // namespace

TEST(BitmapDataTest, a_scaled_copy_has_the_cut_size_and_leaves_the_source) {
    auto source = make(101, 51, true, 0xFF20A040);
    const PixelBuffer before = source->pixels();
    auto copy = source->scaled(0.65);
    ASSERT_TRUE(copy.ok());
    // Sizes are cut, not rounded: 101 * 0.65 is 65.65 and gives 65, 51 * 0.65 is 33.15 and gives
    // 33.
    EXPECT_EQ(copy.value->width(), 65);
    EXPECT_EQ(copy.value->height(), 33);
    EXPECT_TRUE(copy.value->transparent());
    EXPECT_EQ(copy.value->getPixel32(30, 15), 0xFF20A040u);
    EXPECT_EQ(source->pixels().bytes(), before.bytes());
    // A factor of 0 leaves no pixels and 1000 goes far past the side limit; both give the same
    // error as create does for a bad size.
    EXPECT_EQ(source->scaled(0).errorId, 2015);
    EXPECT_EQ(source->scaled(1000).errorId, 2015);
}

TEST(BitmapDataTest, sizes_beyond_the_limits_are_an_error_result) {
    // There are two limits: 8193 is one too many for a side, while 5000 x 5000 keeps both sides
    // legal but has 25 million pixels. The 8192 x 2 bitmap below shows that the longest side
    // itself is allowed.
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {8193, 1}, {5000, 5000}}) {
        auto r = BitmapData::create(w, h);
        EXPECT_FALSE(r.ok()) << w << "x" << h;
        EXPECT_EQ(r.errorId, 2015);
    }
    EXPECT_TRUE(BitmapData::create(8192, 2).ok());
    // An opaque bitmap stays opaque.
    auto opaque = make(2, 2, false, 0x00123456);
    // The colour was given with alpha 0; without transparency it is stored as FF.
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF123456u);
}

TEST(BitmapDataTest, a_text_drawn_with_an_alpha_multiplier_of_half_has_half_the_alpha) {
    auto fonts = lumi::testing::pixelFontRegistry();
    TextFormat format;
    format.font = "PixelFont";
    format.hAlign = HAlign::Left;
    format.vAlign = VAlign::Top;
    auto text = std::make_shared<TextField>(fonts, 100, 20, "ABC", format);
    text->setPosition(500, 500);  // its own transform is left out
    auto full = make(100, 20), half = make(100, 20);
    full->draw(*text);
    half->draw(*text, {}, 0.5);
    ASSERT_EQ(maxAlpha(*full), 255);
    // Half of 255 is 127.5, so either way of rounding passes.
    EXPECT_NEAR(maxAlpha(*half), 128, 1);
}

TEST(BitmapDataTest, jpeg_at_quality_80_decodes_back_close_to_the_pixels) {
    // Opaque, because JPEG carries no alpha that could come back.
    auto b = make(64, 64, false);
    // Red rises with x and green with y in steps of 4, up to 252. Such a smooth ramp loses little
    // in JPEG, which allows the tight limits below.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) b->setPixel32(x, y, 0xFF000000 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x80);
    std::string error;
    auto jpeg = b->encodeJpeg(80, &error);
    ASSERT_FALSE(jpeg.empty()) << error;
    EXPECT_EQ(ImageCodec::sniff(jpeg), "jpeg");
    auto back = ImageCodec::decode(jpeg);
    ASSERT_TRUE(back.ok()) << back.error;
    auto d = lumi::testing::comparePixels(*back.value, b->pixels());
    EXPECT_LT(d.meanChannelDelta, 2.0);
    EXPECT_LT(d.shareOff, 0.01);
}

TEST(BitmapDataTest, uploads_fail_with_their_code_and_never_throw) {
    GraphicsContext context;
    auto b = make(32, 32, true, 0xFFFF0000);
    auto ok = b->upload(context, 2);
    ASSERT_TRUE(ok.ok());
    // Scale 2 halves the size the texture reports, 32 / 2 = 16, while its root is still addressed
    // in bitmap pixels.
    EXPECT_DOUBLE_EQ(ok.value->width(), 16);
    EXPECT_EQ(ok.value->root()->pixels().pixel(3, 3), 0xFFFF0000u);
    // The first texture, still held by ok, takes 32 * 32 * 4 = 4096 bytes. That leaves 16 of the
    // limit, so a second upload of the same size must fail.
    context.setTextureMemoryLimit(32 * 32 * 4 + 16);
    auto full = b->upload(context);
    EXPECT_FALSE(full.ok());
    EXPECT_EQ(full.errorId, 3691);
    // Into the existing texture: fine; into one of another size or from a disposed bitmap: 2015.
    b->fillRect({0, 0, 32, 32}, 0xFF00FF00);
    EXPECT_EQ(b->uploadInto(*ok.value->root()), 0);
    EXPECT_EQ(ok.value->root()->pixels().pixel(3, 3), 0xFF00FF00u);
    EXPECT_EQ(make(4, 4)->uploadInto(*ok.value->root()), 2015);
    b->dispose();
    // A disposed bitmap still answers calls: upload gives an error and encodeJpeg an empty result.
    EXPECT_EQ(b->upload(context).errorId, 2015);
    EXPECT_TRUE(b->encodeJpeg(80).empty());
}

TEST(BitmapDataTest, bitmaps_draw_into_bitmaps_with_a_matrix_a_clip_and_a_blend_mode) {
    auto src = make(2, 2, true, 0xFF00FF00);
    src->setPixel32(1, 1, 0xFFFF0000);
    auto dst = make(8, 8, false, 0xFF000080);
    const Rectangle clip{0, 0, 4, 8};
    // The matrix doubles the source and moves it by (2, 2): its pixel (0, 0) covers 2 to 3 on both
    // axes and its red pixel (1, 1) covers 4 to 5. The clip is in the target's coordinates and
    // ends before x = 4. Smoothing is off, so (3, 3) is pure green.
    dst->draw(*src, Matrix{2, 0, 0, 2, 2, 2}, 1, BlendMode::Normal, &clip, false);
    EXPECT_EQ(dst->getPixel32(2, 2), 0xFF00FF00u);
    EXPECT_EQ(dst->getPixel32(3, 3), 0xFF00FF00u);
    EXPECT_EQ(dst->getPixel32(4, 4), 0xFF000080u);  // red, but outside the clip
    EXPECT_EQ(dst->getPixel32(1, 1), 0xFF000080u);
    dst->draw(*src, Matrix{1, 0, 0, 1, 6, 0}, 1, BlendMode::Add, nullptr, false);
    // Add sums the channels: green FF from the source and blue 80 from the target.
    EXPECT_EQ(dst->getPixel32(6, 0), 0xFF00FF80u);
    dst->draw(*src, Matrix{1, 0, 0, 1, 6, 0}, 0.5, BlendMode::Multiply, nullptr, false);
    // Multiplying by green would take blue from 80 to 0; at half alpha it goes halfway, to 40.
    // Green is FF on both sides and stays.
    EXPECT_EQ(dst->getPixel32(6, 0), 0xFF00FF40u);
}

TEST(BitmapDataTest, a_display_tree_drawn_into_a_bitmap_matches_the_offscreen_renderer) {
    auto stage = std::make_shared<Stage>(160, 100, 0x336699);
    auto red = std::make_shared<Quad>(40, 30, 0xE02020);
    red->setPosition(10, 10);
    auto green = std::make_shared<Quad>(40, 30, 0x20E020);
    green->setPosition(30, 20);
    green->setAlpha(0.5);
    green->setRotation(0.3);
    auto image = std::make_shared<Image>(lumi::testing::fixtureTexture("platform/texture/fixtures/symbols.png"));
    image->setPosition(90, 20);
    auto gradient = std::make_shared<GradientQuad>(50, 20, 0xFFFF00, 0x0000FF, GradientQuad::Direction::LeftToRight);
    gradient->setPosition(20, 70);
    auto group = std::make_shared<Sprite>();
    group->addChild(gradient);
    // Cuts the gradient, which spans x 20 to 70 and y 70 to 90, on its right and lower sides, so
    // that clipping is compared too.
    group->setClipRect(Rectangle{0, 0, 60, 85});
    for (const auto& o : std::vector<std::shared_ptr<DisplayObject>>{red, green, image, group}) stage->addChild(o);

    auto renderer = SdlRenderer::createOffscreen(160, 100);
    ASSERT_TRUE(renderer);
    const PixelBuffer frame = renderer->renderAndCapture(stage.get(), nullptr);
    // Filled with the stage's colour and opaque, so both pictures share one background.
    auto bitmap = make(160, 100, false, 0xFF336699);
    bitmap->draw(*stage);
    auto d = lumi::testing::comparePixels(bitmap->pixels(), frame);
    // Edges of turned geometry and the diagonal seam of a textured quad may land a pixel
    // apart: SDL's rasteriser rounds positions and texture coordinates its own way.
    EXPECT_LT(d.meanChannelDelta, 2.0);
    EXPECT_LT(d.shareOff, 0.04);
    // Inside the shapes the colours agree.
    for (auto [x, y] : {std::pair{15, 12}, {45, 75}, {100, 30}, {5, 95}}) {
        // Compares blue, green and red in turn, without alpha. The points lie in the red quad, the
        // clipped gradient, the image and the bare stage, away from edges where the two renderers
        // may differ.
        for (int shift : {0, 8, 16}) {
            EXPECT_NEAR(int((bitmap->getPixel32(x, y) >> shift) & 0xFF), int((frame.pixel(x, y) >> shift) & 0xFF), 2)
                << x << "," << y;
        }
    }
}
