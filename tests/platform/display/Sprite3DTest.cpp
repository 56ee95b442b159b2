#include "platform/display/Sprite3D.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/texture/Texture.h"

using namespace lumi;

namespace {

// A 100 x 140 card on an 800 x 600 stage (field of view 1: focal length 400 / tan 0.5), its
// pivot at its centre, placed on the projection centre.
struct Card {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
    std::shared_ptr<Sprite3D> card = std::make_shared<Sprite3D>();
    std::shared_ptr<Quad> face = std::make_shared<Quad>(100, 140);
    Card() {
        card->addChild(face);
        card->setPivot(50, 70);
        card->setPosition(400, 300);
        stage->addChild(card);
    }
};

}  // namespace

TEST(Sprite3DTest, the_camera_depth_tells_the_front_from_the_back) {
    Card c;
    EXPECT_LT(c.card->cameraPosition().z, 0);
    EXPECT_TRUE(c.card->isFrontFacing());
    c.card->setRotationY(std::numbers::pi);
    EXPECT_GT(c.card->cameraPosition().z, 0);
    EXPECT_FALSE(c.card->isFrontFacing());
    c.card->setRotationY(0);
    c.card->setRotationX(std::numbers::pi);
    EXPECT_FALSE(c.card->isFrontFacing());
    // Flat, the camera stands over the projection centre: the card's own centre.
    c.card->setRotationX(0);
    const Point3 cam = c.card->cameraPosition();
    EXPECT_NEAR(cam.x, 50, 1e-9);
    EXPECT_NEAR(cam.y, 70, 1e-9);
    EXPECT_NEAR(cam.z, -732.1950886849808, 1e-9);
}

TEST(Sprite3DTest, corners_project_through_the_stage_camera) {
    Card c;
    c.card->setRotationY(0.5);
    // By hand: a corner (u, v) is (u - 50, v - 70) from the pivot; turned, x' = x cos 0.5 and
    // z = x sin 0.5; seen at centre + (p - centre) * f / (f + z), f = 732.195.
    struct Row {
        Point local, expected;
    };
    for (const Row& r : {Row{{0, 0}, {354.6357, 227.6307}}, Row{{100, 0}, {442.4881, 232.2191}},
                         Row{{0, 140}, {354.6357, 372.3693}}, Row{{100, 140}, {442.4881, 367.7809}}}) {
        const Point p = c.card->project(r.local);
        EXPECT_NEAR(p.x, r.expected.x, 1e-3) << r.local.x << "," << r.local.y;
        EXPECT_NEAR(p.y, r.expected.y, 1e-3) << r.local.x << "," << r.local.y;
    }
    const Rectangle b = c.card->bounds(c.stage.get());
    EXPECT_NEAR(b.left(), 354.6357, 1e-3);
    EXPECT_NEAR(b.right(), 442.4881, 1e-3);
    EXPECT_NEAR(b.top(), 227.6307, 1e-3);
    EXPECT_NEAR(b.bottom(), 372.3693, 1e-3);
}

TEST(Sprite3DTest, hits_go_through_the_projection) {
    Card c;
    c.card->setRotationY(0.5);
    EXPECT_EQ(c.stage->hitTest({400, 300}), c.face);
    EXPECT_EQ(c.stage->hitTest({440, 300}), c.face);  // inside the near, wider side
    EXPECT_EQ(c.stage->hitTest({355, 230}), c.face);
    // Flat, the card would reach x = 450; turned, its right edge ends at 442.5.
    EXPECT_EQ(c.stage->hitTest({446, 300}), c.stage);
    EXPECT_EQ(c.stage->hitTest({352, 300}), c.stage);
}

TEST(Sprite3DTest, a_turned_texture_is_drawn_in_pieces_that_follow_the_perspective) {
    Card c;
    auto root = std::make_shared<TextureRoot>(10, 14);
    auto image = std::make_shared<Image>(std::make_shared<Texture>(root));
    image->setSize(100, 140);
    c.card->removeChildren();
    c.card->addChild(image);
    Painter painter;
    painter.begin();
    painter.drawObject(*c.stage);
    EXPECT_EQ(painter.batches()[0].indices.size(), 6u);  // flat: one quad
    c.card->setRotationY(0.5);
    painter.begin();
    painter.drawObject(*c.stage);
    ASSERT_EQ(painter.batchCount(), 1u);
    const DrawBatch& b = painter.batches()[0];
    EXPECT_GT(b.indices.size(), 6u * 16);
    // Every piece's vertices lie where the projection puts their texture coordinates.
    for (const Vertex& v : b.vertices) {
        const Point p = c.card->project({v.u * 100.0, v.v * 140.0});
        ASSERT_NEAR(v.x, p.x, 1e-3);
        ASSERT_NEAR(v.y, p.y, 1e-3);
    }
}

TEST(Sprite3DTest, parts_behind_the_camera_are_neither_drawn_nor_hit) {
    Card c;
    c.card->setZ(-800);  // behind the camera, which stands at -732
    Painter painter;
    painter.begin();
    painter.drawObject(*c.stage);
    EXPECT_EQ(painter.quadCount(), 0u);
    EXPECT_EQ(painter.batchCount(), 0u);
    EXPECT_EQ(c.stage->hitTest({400, 300}), c.stage);
}
