// A mask made of several rectangles, as a reel window of uneven columns has one: drawn by the
// real renderer offscreen, it must clip to the union of the rectangles and draw each pixel of
// the union once, where rectangles overlap too. To accept a change on purpose, run with
// LUMI_UPDATE_GOLDEN=1 and look at the new image before committing it.
#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "support/GoldenImage.h"

using namespace lumi;

namespace {

uint32_t rgb(const PixelBuffer& frame, int x, int y) { return frame.pixel(x, y) & 0xFFFFFF; }

}  // namespace

TEST(UnionMaskGoldenTest, uneven_columns_and_an_overlap_clip_to_the_union_drawn_once) {
    auto renderer = SdlRenderer::createOffscreen(120, 80);
    ASSERT_TRUE(renderer);
    auto stage = std::make_shared<Stage>(120, 80, 0x000000);
    // Half-transparent white over black: a pixel drawn twice would be brighter than 0x80.
    auto window = std::make_shared<Sprite>();
    window->setPosition(10, 10);
    window->addChild(std::make_shared<Quad>(100, 60, 0xFFFFFF));
    window->setAlpha(0.5);
    auto mask = std::make_shared<Shape>();
    mask->drawRect(0, 10, 30, 40);   // a short column
    mask->drawRect(30, 0, 30, 60);   // a tall one beside it
    mask->drawRect(50, 20, 40, 20);  // overlapping the tall one
    window->setMask(mask);
    stage->addChild(window);

    const PixelBuffer frame = renderer->renderAndCapture(stage.get(), nullptr);
    ASSERT_EQ(frame.width(), 120);
    lumi::testing::expectMatchesGolden(frame, "platform/render_sdl/golden/union_mask.png");

    const uint32_t half = rgb(frame, 25, 40);
    EXPECT_NEAR(int(half & 0xFF), 0x80, 2) << "the short column, drawn once";
    struct Cell {
        int x, y;
        bool inside;
        const char* where;
    } cells[] = {
        {15, 15, false, "above the short column"},
        {15, 25, true, "the short column's top row"},
        {45, 12, true, "the tall column's top"},
        {65, 35, true, "where the tall column and the bar overlap"},
        {95, 35, true, "the bar beyond the tall column"},
        {95, 25, false, "beside the bar"},
        {105, 35, false, "past the bar's end"},
        {45, 72, false, "below the window"},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(rgb(frame, c.x, c.y), c.inside ? half : 0u) << c.where;
    }
}
