/*
 * Checks that a mesh copies each quad with its placement, tint and alpha, applies that placement
 * in hit tests, and accepts geometry of one texture root only.
 */
#include "platform/display/MeshBatch.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/error/Error.h"
#include "platform/texture/Texture.h"

using namespace lumi;

TEST(MeshBatchTest, copies_of_a_placed_quad_form_one_batch_with_their_own_tint) {
    auto batch = std::make_shared<MeshBatch>();
    Quad box(10, 10, 0x00FF00);
    for (int i = 0; i < 3; ++i) {
        // The same box is changed and added again, so the batch has to take over position and
        // colour inside addQuad. If it only referred to the box, the three quads would coincide at
        // x = 40 and the bounds would not span 0 to 50.
        box.setPosition(i * 20, 0);
        box.setColor(0x000010 * (i + 1));
        batch->addQuad(box, nullptr, 0.5);
    }
    EXPECT_EQ(batch->numQuads(), 3);
    EXPECT_EQ(batch->bounds(batch.get()), (Rectangle{0, 0, 50, 10}));
    Painter painter;
    painter.begin();
    painter.drawObject(*batch);
    ASSERT_EQ(painter.batchCount(), 1u);
    EXPECT_EQ(painter.batches()[0].vertices.size(), 12u);
    // With four vertices per quad, index 8 is the first vertex of the third copy: blue is 0x10 * 3
    // = 0x30, and alpha 0.5 * 255 = 127.5 rounds to 128.
    EXPECT_EQ(painter.batches()[0].vertices[8].b, 0x30);
    EXPECT_EQ(painter.batches()[0].vertices[8].a, 128);
}

TEST(MeshBatchTest, hits_follow_each_quads_own_placement) {
    auto batch = std::make_shared<MeshBatch>();
    Quad box(10, 10);
    box.setRotation(std::numbers::pi / 4);
    batch->addQuad(box);
    // The quad turns 45 degrees about its corner at the origin. In its own space (0, 7) becomes
    // about (4.95, 4.95), which is inside, and (7, 0) becomes about (4.95, -4.95), which is above
    // the top edge.
    EXPECT_TRUE(batch->containsPoint({0, 7}));
    EXPECT_FALSE(batch->containsPoint({7, 0}));
}

TEST(MeshBatchTest, one_texture_only) {
    auto a = std::make_shared<Texture>(std::make_shared<TextureRoot>(4, 4));
    auto b = std::make_shared<Texture>(std::make_shared<TextureRoot>(4, 4));
    MeshBatch batch;
    batch.addQuad(Image(a));
    batch.addQuad(Image(std::make_shared<Texture>(a, Rectangle{0, 0, 2, 2})));  // same root
    EXPECT_THROW(batch.addQuad(Image(b)), Error);
    EXPECT_THROW(batch.addQuad(Quad(1, 1)), Error);
    EXPECT_THROW(batch.addRect({0, 0, 1, 1}, 0), Error);
    EXPECT_EQ(batch.numQuads(), 2);
}
