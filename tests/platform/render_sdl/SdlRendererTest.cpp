/*
 * Draws small display trees through an offscreen renderer and compares captured pixels, written as
 * 0xAARRGGBB, with values worked out by hand. The fixture supplies a renderer and a stage of equal
 * size, so one stage unit is one pixel until a test sets a viewport. Tests add objects to the
 * stage, capture a frame and probe pixels on both sides of an edge, which catches errors of a
 * single pixel. Others read the renderer's counters for batches, draw calls, rasterised frames and
 * cached textures, and these describe what was drawn before the read.
 */
#include "platform/render_sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

using namespace lumi;

namespace {

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = SdlRenderer::createOffscreen(40, 30);
        // A fatal failure in SetUp keeps the test body from running, so no test dereferences a
        // null renderer.
        ASSERT_TRUE(renderer);
        // Where nothing covers the stage, captures read 0xFF000020. The faint blue tells bare
        // stage from the black of the bars.
        stage = std::make_shared<Stage>(40, 30, 0x000020);
    }
    // Reads `stage` at the time of the call, so a test may replace the stage first and still use
    // this helper.
    PixelBuffer frame() { return renderer->renderAndCapture(stage.get(), nullptr); }
    std::unique_ptr<SdlRenderer> renderer;
    std::shared_ptr<Stage> stage;
};

// Counts the painter's visits: the walk that lays out and batches a frame.
class CountedQuad : public Quad {
public:
    using Quad::Quad;
    void render(Painter& painter) const override {
        ++renders;
        Quad::render(painter);
    }
    // Mutable because render() is const.
    mutable int renders = 0;
};

}  // namespace

// Two renderers share one stage: `renderer` only batches, apart from one capture, while `every`
// draws all 40 frames. Their final captures must match byte for byte.
TEST_F(SdlRendererTest, batched_frames_walk_the_tree_and_a_capture_draws_what_drawing_every_frame_draws) {
    auto every = SdlRenderer::createOffscreen(40, 30);
    ASSERT_TRUE(every);
    EXPECT_FALSE(renderer->showsFrames());
    auto root = std::make_shared<TextureRoot>(4, 4);
    root->fill(0xFF00FF00);
    auto image = std::make_shared<Image>(std::make_shared<Texture>(root));
    auto quad = std::make_shared<CountedQuad>(6, 6, 0xFF8000);
    stage->addChild(image);
    stage->addChild(quad);
    PixelBuffer early;
    for (int i = 0; i < 40; ++i) {
        quad->setX(i % 30);
        image->setY(i % 20);
        if (i == 10) early = renderer->renderAndCapture(stage.get(), nullptr);  // uploads the green texture
        // `renderer` uploaded the green pixels at frame 10 and rasterises nothing more inside the
        // loop, so its closing capture has to notice this change by itself.
        if (i == 25) root->fill(0xFF0000FF);                                     // changed while only batched
        renderer->batchFrame(stage.get(), nullptr);
        every->renderFrame(stage.get(), nullptr);
    }
    // 40 batched frames, the one early capture and 40 frames drawn by `every`: batching walks the
    // tree just as drawing does.
    EXPECT_EQ(quad->renders, 40 + 1 + 40);
    // At frame 10 the image covers y 10 to 13 at the left edge, and the quad, at x 10, is clear of
    // it.
    EXPECT_EQ(early.pixel(0, 11), 0xFF00FF00u);
    EXPECT_EQ(renderer->rasterisedFrames(), 1u);
    EXPECT_EQ(renderer->lastBatchCount(), 2u);
    PixelBuffer batched = renderer->renderAndCapture(stage.get(), nullptr);
    EXPECT_EQ(renderer->rasterisedFrames(), 2u);
    // The loop ends with i = 39, which leaves the image at y 19, covering rows 19 to 22.
    EXPECT_EQ(batched.pixel(0, 20), 0xFF0000FFu);
    EXPECT_EQ(batched.bytes(), every->renderAndCapture(stage.get(), nullptr).bytes());
}

// A 10 x 5 quad at (4, 6) covers x 4 to 13 and y 6 to 10. Filling the stage colour is not counted
// as a draw call.
TEST_F(SdlRendererTest, a_quad_covers_exactly_its_pixels_over_the_stage_colour) {
    auto q = std::make_shared<Quad>(10, 5, 0xFF8000);
    q->setPosition(4, 6);
    stage->addChild(q);
    PixelBuffer p = frame();
    EXPECT_EQ(p.pixel(4, 6), 0xFFFF8000u);
    EXPECT_EQ(p.pixel(13, 10), 0xFFFF8000u);
    EXPECT_EQ(p.pixel(14, 10), 0xFF000020u);
    EXPECT_EQ(p.pixel(13, 11), 0xFF000020u);
    EXPECT_EQ(p.pixel(3, 6), 0xFF000020u);
    EXPECT_EQ(renderer->lastDrawCalls(), 1u);
}

TEST_F(SdlRendererTest, the_viewport_maps_the_stage_and_leaves_black_bars) {
    stage = std::make_shared<Stage>(20, 10, 0xFFFFFF);
    // The scale is min(40 / 20, 30 / 10) = 2, and the 10 rows left over are split into bars of 5.
    renderer->setViewport(Viewport(Viewport::letterbox(20, 10, 40, 30), 20, 10));  // 40 x 20 at y 5
    auto q = std::make_shared<Quad>(5, 5, 0xFF0000);
    stage->addChild(q);
    PixelBuffer p = frame();
    EXPECT_EQ(p.pixel(0, 4), 0xFF000000u);   // top bar
    EXPECT_EQ(p.pixel(0, 5), 0xFFFF0000u);   // the quad, doubled
    EXPECT_EQ(p.pixel(9, 14), 0xFFFF0000u);
    EXPECT_EQ(p.pixel(10, 14), 0xFFFFFFFFu);
    EXPECT_EQ(p.pixel(39, 25), 0xFF000000u);  // bottom bar
}

TEST_F(SdlRendererTest, content_outside_the_stage_does_not_spill_into_the_bars) {
    stage = std::make_shared<Stage>(20, 10);
    renderer->setViewport(Viewport(Viewport::letterbox(20, 10, 40, 30), 20, 10));
    auto q = std::make_shared<Quad>(20, 30, 0x00FF00);
    // In window pixels the quad would run from 5 - 20 = -15 to 45, right across both bars, so only
    // clipping keeps row 2 black.
    q->setY(-10);
    stage->addChild(q);
    PixelBuffer p = frame();
    EXPECT_EQ(p.pixel(10, 2), 0xFF000000u);
    EXPECT_EQ(p.pixel(10, 10), 0xFF00FF00u);
}

TEST_F(SdlRendererTest, masks_clip_to_their_rectangles) {
    auto content = std::make_shared<Quad>(40, 30, 0xFFFFFF);
    auto mask = std::make_shared<Quad>(10, 10);
    mask->setPosition(5, 5);
    // The mask is not a child of the stage. Its rectangle covers 5 to 14 both ways.
    content->setMask(mask);
    stage->addChild(content);
    PixelBuffer p = frame();
    EXPECT_EQ(p.pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(p.pixel(14, 14), 0xFFFFFFFFu);
    EXPECT_EQ(p.pixel(15, 14), 0xFF000020u);
    EXPECT_EQ(p.pixel(4, 5), 0xFF000020u);
}

TEST_F(SdlRendererTest, textures_are_uploaded_again_when_their_pixels_change_and_skipped_without_pixels) {
    auto root = std::make_shared<TextureRoot>(4, 4);
    root->fill(0xFF00FF00);
    auto image = std::make_shared<Image>(std::make_shared<Texture>(root));
    stage->addChild(image);
    EXPECT_EQ(frame().pixel(1, 1), 0xFF00FF00u);
    root->fill(0xFF0000FF);
    EXPECT_EQ(frame().pixel(1, 1), 0xFF0000FFu);
    root->dropData();
    EXPECT_EQ(frame().pixel(1, 1), 0xFF000020u);
    // With no pixels to upload the image issues no draw call, and the stage colour shows through.
    EXPECT_EQ(renderer->lastDrawCalls(), 0u);
}

TEST_F(SdlRendererTest, a_tint_multiplies_the_texture_and_alpha_blends) {
    auto root = std::make_shared<TextureRoot>(2, 2);
    root->fill(0xFFFFFFFF);
    auto image = std::make_shared<Image>(std::make_shared<Texture>(root));
    image->setColor(0x808000);
    image->setAlpha(0.5);
    stage->addChild(image);
    uint32_t px = frame().pixel(0, 0);
    // Red is 0x80 at half alpha over 0, giving 0x40; blue is 0 over half of 0x20, giving 0x10. The
    // tolerance of 2 allows for rounding.
    EXPECT_NEAR(int((px >> 16) & 0xFF), 0x40, 2);
    EXPECT_NEAR(int(px & 0xFF), 0x10, 2);
}

TEST_F(SdlRendererTest, textures_of_released_images_leave_the_cache) {
    {
        auto root = std::make_shared<TextureRoot>(2, 2);
        root->fill(0xFFFFFFFF);
        stage->addChild(std::make_shared<Image>(std::make_shared<Texture>(root)));
        frame();
        EXPECT_EQ(renderer->cachedTextureCount(), 1u);
        // The stage held the only pointer to the image, and `root` goes at the end of this block,
        // so nothing here keeps the texture alive.
        stage->removeChildren(0, -1, Dispose::Yes);
    }
    // The entry need not go at once; it must be gone after 60 more frames.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(renderer->cachedTextureCount(), 0u);
}

TEST_F(SdlRendererTest, the_overlay_is_drawn_on_top_in_window_pixels_even_without_a_stage) {
    auto overlay = std::make_shared<Sprite>();
    overlay->addChild(std::make_shared<Quad>(3, 3, 0x00FFFF));
    PixelBuffer p = renderer->renderAndCapture(nullptr, overlay.get());
    EXPECT_EQ(p.pixel(2, 2), 0xFF00FFFFu);
    // With no stage, the uncovered part is black.
    EXPECT_EQ(p.pixel(3, 3), 0xFF000000u);
}

TEST_F(SdlRendererTest, a_window_sized_picture_at_its_own_size_draws_without_fault) {
    // One textured triangle of this size made the software rasteriser read past the texture.
    auto big = SdlRenderer::createOffscreen(1280, 720);
    ASSERT_TRUE(big);
    auto root = std::make_shared<TextureRoot>(1280, 720);
    root->upload(PixelBuffer(1280, 720, 0xFF3366CC));
    auto overlay = std::make_shared<Sprite>();
    overlay->addChild(std::make_shared<Image>(std::make_shared<Texture>(root)));
    PixelBuffer pixels = big->renderAndCapture(nullptr, overlay.get());
    EXPECT_EQ(pixels.pixel(0, 0), 0xFF3366CCu);
    EXPECT_EQ(pixels.pixel(640, 360), 0xFF3366CCu);
    EXPECT_EQ(pixels.pixel(1279, 719), 0xFF3366CCu);
}

TEST_F(SdlRendererTest, a_picture_turned_a_quarter_keeps_its_columns_along_the_turn) {
    // A 4 x 2 picture, red on the left, green on the right, drawn four times its size and
    // turned a quarter either way: one colour above the other, each as wide as the picture
    // was high (the software rasteriser once took such a quad for an upright one).
    auto root = std::make_shared<TextureRoot>(4, 2);
    PixelBuffer halves(4, 2, 0xFFFF0000);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) halves.setPixel(x, y, 0xFF00FF00);
    root->upload(std::move(halves));
    struct Turn {
        double radians;
        double x, y;  // where the picture's top left corner goes
        uint32_t top, bottom;
    };
    // Scaled, the picture is 16 x 8. A positive turn sends its left edge to the top, a negative
    // one to the bottom, hence the swapped colours and the different corner positions.
    for (const Turn& t : {Turn{1.5707963267948966, 20, 4, 0xFFFF0000, 0xFF00FF00},
                          Turn{-1.5707963267948966, 12, 20, 0xFF00FF00, 0xFFFF0000}}) {
        stage->removeChildren(0, -1, Dispose::Yes);
        auto image = std::make_shared<Image>(std::make_shared<Texture>(root));
        image->setScale(4);
        image->setRotation(t.radians);
        image->setPosition(t.x, t.y);  // covers x 12..20, y 4..20 either way
        stage->addChild(image);
        PixelBuffer p = frame();
        // The samples fall on both sides of the middle, x 16 and y 12, so colours split left and
        // right instead of top and bottom would fail.
        EXPECT_EQ(p.pixel(14, 6), t.top) << t.radians;
        EXPECT_EQ(p.pixel(18, 6), t.top) << t.radians;
        EXPECT_EQ(p.pixel(14, 18), t.bottom) << t.radians;
        EXPECT_EQ(p.pixel(18, 18), t.bottom) << t.radians;
        EXPECT_EQ(p.pixel(11, 10), 0xFF000020u) << t.radians;
        EXPECT_EQ(p.pixel(20, 10), 0xFF000020u) << t.radians;
    }
}
