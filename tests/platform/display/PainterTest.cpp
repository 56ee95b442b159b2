/*
 * Draws small display trees into a Painter and inspects the batches it collects, without a
 * graphics device. Each test builds its tree on the fixture's stage, calls paint() and then reads
 * vertices, textures, blend modes and clip rectangles from the batches. Geometry joins the
 * previous batch only while state such as texture, blend mode and clip stays the same, so batch
 * counts show where state changed.
 */
#include "platform/display/Painter.h"

#include <gtest/gtest.h>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/texture/Texture.h"

using namespace lumi;

namespace {

std::shared_ptr<Texture> makeTexture(int w, int h) {
    return std::make_shared<Texture>(std::make_shared<TextureRoot>(w, h));
}

class PainterTest : public ::testing::Test {
protected:
    // Starts a frame before walking the stage, so a test can paint again and read only the latest
    // result.
    void paint() {
        painter.begin();
        painter.drawObject(*stage);
    }
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    Painter painter;
};

}  // namespace

TEST_F(PainterTest, quads_land_at_their_transformed_corners_with_accumulated_alpha) {
    auto parent = std::make_shared<Sprite>();
    parent->setAlpha(0.5);
    auto q = std::make_shared<Quad>(10, 10, 0x336699);
    q->setPosition(20, 30);
    q->setScale(2);
    q->setAlpha(0.5);
    parent->addChild(q);
    stage->addChild(parent);
    paint();
    // ASSERT rather than EXPECT, because the next line indexes the batch list and would read past
    // its end if nothing had been drawn.
    ASSERT_EQ(painter.batchCount(), 1u);
    const DrawBatch& b = painter.batches()[0];
    ASSERT_EQ(b.vertices.size(), 4u);
    EXPECT_EQ(b.vertices[0].x, 20);
    EXPECT_EQ(b.vertices[0].y, 30);
    // Vertex 3 is the corner opposite vertex 0: the size of 10 is doubled by the scale and moved
    // by the position, giving 20 + 20 = 40 and 30 + 20 = 50.
    EXPECT_EQ(b.vertices[3].x, 40);
    EXPECT_EQ(b.vertices[3].y, 50);
    EXPECT_EQ(b.vertices[0].r, 0x33);
    EXPECT_EQ(b.vertices[0].g, 0x66);
    EXPECT_EQ(b.vertices[0].b, 0x99);
    // Parent and child alpha multiply: 0.5 * 0.5 * 255 = 63.75, stored as 64.
    EXPECT_EQ(b.vertices[0].a, 64);
    // Two triangles share the edge between vertices 1 and 2, and both run in the same winding
    // order.
    EXPECT_EQ(b.indices, (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_FALSE(b.clipped);
}

TEST_F(PainterTest, hidden_transparent_and_flattened_objects_draw_nothing) {
    auto a = std::make_shared<Quad>(10, 10), b = std::make_shared<Quad>(10, 10), c = std::make_shared<Quad>(10, 10);
    a->setVisible(false);
    b->setAlpha(0);
    // A vertical scale of zero leaves no area, so the quad is dropped although it is visible and
    // opaque.
    c->setScaleY(0);
    stage->addChild(a);
    stage->addChild(b);
    stage->addChild(c);
    paint();
    EXPECT_EQ(painter.quadCount(), 0u);
}

TEST_F(PainterTest, consecutive_geometry_of_one_texture_shares_a_batch) {
    auto t = makeTexture(8, 8);
    stage->addChild(std::make_shared<Image>(t));
    stage->addChild(std::make_shared<Image>(t));
    stage->addChild(std::make_shared<Quad>(4, 4));
    stage->addChild(std::make_shared<Image>(t));
    paint();
    // The first two images merge into 8 vertices, then the untextured quad ends that batch. The
    // last image cannot go back to the first batch, since that would draw it beneath the quad, so
    // it opens a third.
    ASSERT_EQ(painter.batchCount(), 3u);
    EXPECT_EQ(painter.batches()[0].vertices.size(), 8u);
    EXPECT_EQ(painter.batches()[0].texture, t->root());
    EXPECT_EQ(painter.batches()[1].texture, nullptr);
    EXPECT_EQ(painter.quadCount(), 4u);
}

TEST_F(PainterTest, blend_modes_are_inherited_unless_set) {
    auto parent = std::make_shared<Sprite>();
    parent->setBlendMode(BlendMode::Add);
    parent->addChild(std::make_shared<Quad>(4, 4));
    auto own = std::make_shared<Quad>(4, 4);
    own->setBlendMode(BlendMode::Multiply);
    parent->addChild(own);
    stage->addChild(parent);
    // A sibling of the parent, added after it, shows that the inherited mode ends with the
    // subtree: this quad is back to Normal.
    stage->addChild(std::make_shared<Quad>(4, 4));
    paint();
    ASSERT_EQ(painter.batchCount(), 3u);
    EXPECT_EQ(painter.batches()[0].blendMode, BlendMode::Add);
    EXPECT_EQ(painter.batches()[1].blendMode, BlendMode::Multiply);
    EXPECT_EQ(painter.batches()[2].blendMode, BlendMode::Normal);
}

TEST_F(PainterTest, a_mask_of_two_rectangles_draws_the_object_once_per_rectangle) {
    auto reels = std::make_shared<Sprite>();
    reels->setPosition(10, 20);
    reels->addChild(std::make_shared<Quad>(80, 60));
    auto mask = std::make_shared<Shape>();
    mask->drawRect(0, 0, 30, 60);
    mask->drawRect(40, 10, 30, 40);
    // The mask has no parent, so its rectangles are read in the space of the masked sprite at (10,
    // 20). The second one, at (40, 10), therefore clips at (50, 30).
    reels->setMask(mask);
    stage->addChild(reels);
    paint();
    ASSERT_EQ(painter.batchCount(), 2u);
    EXPECT_TRUE(painter.batches()[0].clipped);
    EXPECT_EQ(painter.batches()[0].clip, (Rectangle{10, 20, 30, 60}));
    EXPECT_EQ(painter.batches()[1].clip, (Rectangle{50, 30, 30, 40}));
}

TEST_F(PainterTest, a_mask_on_the_display_list_clips_where_it_stands) {
    auto content = std::make_shared<Quad>(100, 100);
    content->setPosition(50, 50);  // the mask's own position decides
    auto mask = std::make_shared<Quad>(20, 20);
    mask->setPosition(5, 5);
    stage->addChild(mask);
    stage->addChild(content);
    content->setMask(mask);
    paint();
    // Were the mask placed relative to the content, the clip would start at (55, 55). The last
    // batch belongs to the content, which was added after the mask.
    EXPECT_EQ(painter.batches().back().clip, (Rectangle{5, 5, 20, 20}));
}

TEST_F(PainterTest, clip_rects_nest_by_intersection) {
    auto outer = std::make_shared<Sprite>();
    outer->setClipRect(Rectangle{0, 0, 50, 50});
    auto inner = std::make_shared<Sprite>();
    inner->setPosition(30, 30);
    inner->setClipRect(Rectangle{0, 0, 50, 50});
    inner->addChild(std::make_shared<Quad>(100, 100));
    outer->addChild(inner);
    stage->addChild(outer);
    paint();
    ASSERT_EQ(painter.batchCount(), 1u);
    // The outer clip covers 0 to 50 and the inner one 30 to 80 on both axes, so 30 to 50 remains,
    // a square of 20.
    EXPECT_EQ(painter.batches()[0].clip, (Rectangle{30, 30, 20, 20}));
}

TEST_F(PainterTest, a_new_frame_starts_empty) {
    stage->addChild(std::make_shared<Quad>(4, 4));
    paint();
    paint();
    EXPECT_EQ(painter.batchCount(), 1u);
    // Vertices left over from the first frame would have merged into the same batch and made 8
    // here, so the batch count alone would not show them.
    EXPECT_EQ(painter.batches()[0].vertices.size(), 4u);
}
