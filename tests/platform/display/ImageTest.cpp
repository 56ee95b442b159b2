/*
 * Checks the quads an image produces for drawing: corner positions, texture coordinates, colours
 * and alphas. The tests give an image a texture region, a nine-part grid or a tile grid, collect
 * its quads and compare single corners. Corners are numbered top left, top right, bottom left,
 * bottom right, and texture coordinates are fractions of the whole root texture.
 */
#include "platform/display/Image.h"

#include <gtest/gtest.h>

#include "platform/display/Painter.h"
#include "platform/error/Error.h"
#include "platform/texture/Texture.h"

using namespace lumi;

namespace {

std::shared_ptr<Texture> atlas() { return std::make_shared<Texture>(std::make_shared<TextureRoot>(64, 32)); }

std::vector<QuadCorners> quadsOf(const Image& image) {
    std::vector<QuadCorners> out;
    image.appendQuads(out);
    return out;
}

void expectPoint(const Point& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

}  // namespace

TEST(ImageTest, a_trimmed_region_sits_inside_its_frame) {
    auto sub = std::make_shared<Texture>(atlas(), Rectangle{16, 8, 16, 8}, Rectangle{2, 4, 20, 16});
    Image image(sub);
    EXPECT_EQ(image.rectWidth(), 20);
    EXPECT_EQ(image.rectHeight(), 16);
    auto q = quadsOf(image);
    ASSERT_EQ(q.size(), 1u);
    // The frame's offset (2, 4) shifts the 16 x 8 region, so it ends at (18, 12) and leaves an
    // empty margin in the 20 x 16 frame.
    expectPoint(q[0].position[0], 2, 4);
    expectPoint(q[0].position[3], 18, 12);
    expectPoint(q[0].uv[0], 16.0 / 64, 8.0 / 32);
    expectPoint(q[0].uv[3], 32.0 / 64, 16.0 / 32);
}

TEST(ImageTest, a_rotated_region_is_drawn_turned_back) {
    // 8 wide and 16 tall in the atlas, so the picture is 16 wide and 8 tall.
    auto sub = std::make_shared<Texture>(atlas(), Rectangle{40, 0, 8, 16}, std::nullopt, true);
    Image image(sub);
    EXPECT_EQ(image.rectWidth(), 16);
    EXPECT_EQ(image.rectHeight(), 8);
    auto q = quadsOf(image);
    // The picture's top left was turned to the region's top right.
    expectPoint(q[0].uv[0], 48.0 / 64, 0);
    expectPoint(q[0].uv[1], 48.0 / 64, 16.0 / 32);  // top right -> bottom right
    expectPoint(q[0].uv[2], 40.0 / 64, 0);          // bottom left -> top left
}

TEST(ImageTest, scale_nine_keeps_corners_and_stretches_the_middle) {
    auto t = std::make_shared<Texture>(std::make_shared<TextureRoot>(30, 30));
    Image image(t);
    image.setScale9Grid(Rectangle{10, 10, 10, 10});
    image.setSize(100, 50);
    auto q = quadsOf(image);
    // The quads come row by row, so 0 is the top-left corner, 4 the centre and 8 the bottom right.
    ASSERT_EQ(q.size(), 9u);
    expectPoint(q[0].position[3], 10, 10);   // top-left corner keeps 10 x 10
    expectPoint(q[4].position[0], 10, 10);   // the centre spans 80 x 30
    expectPoint(q[4].position[3], 90, 40);
    expectPoint(q[8].position[3], 100, 50);
    expectPoint(q[4].uv[0], 10.0 / 30, 10.0 / 30);
    expectPoint(q[4].uv[3], 20.0 / 30, 20.0 / 30);
}

TEST(ImageTest, scale_nine_shrinks_the_corners_when_the_image_is_too_small) {
    auto t = std::make_shared<Texture>(std::make_shared<TextureRoot>(30, 30));
    Image image(t);
    image.setScale9Grid(Rectangle{10, 10, 10, 10});
    image.setSize(10, 30);
    auto q = quadsOf(image);
    // The side columns need 10 + 10 but only 10 is available, so each shrinks to 5. The height of
    // 30 still fits, so the rows keep 10.
    expectPoint(q[0].position[3], 5, 10);
}

TEST(ImageTest, a_tile_grid_repeats_and_cuts_the_last_tiles) {
    auto t = std::make_shared<Texture>(std::make_shared<TextureRoot>(16, 16));
    Image image(t);
    image.setTileGrid(Rectangle{0, 0, 16, 16});
    image.setSize(40, 20);
    auto q = quadsOf(image);
    // 40 / 16 = 2.5 and 20 / 16 = 1.25, both rounded up.
    ASSERT_EQ(q.size(), 6u);  // 3 columns, 2 rows
    expectPoint(q[2].position[0], 32, 0);
    expectPoint(q[2].position[3], 40, 16);
    // The last column shows 8 of 16 pixels, so its texture is cut at 0.5 rather than squeezed. The
    // last row shows 4 of 16, giving 0.25 below.
    expectPoint(q[2].uv[3], 0.5, 1);
    expectPoint(q[5].uv[3], 0.5, 0.25);
}

TEST(ImageTest, the_size_stays_until_readjusted_and_dispose_releases_the_texture) {
    auto image = std::make_shared<Image>(std::make_shared<Texture>(std::make_shared<TextureRoot>(8, 4)));
    auto bigger = std::make_shared<Texture>(std::make_shared<TextureRoot>(32, 16));
    image->setTexture(bigger);
    // A new texture alone does not resize the image.
    EXPECT_EQ(image->rectWidth(), 8);
    image->readjustSize();
    EXPECT_EQ(image->rectWidth(), 32);
    EXPECT_THROW(image->setTexture(nullptr), Error);
    std::weak_ptr<TextureRoot> root = bigger->root();
    // The image now holds the last reference, so the root expires only if dispose lets the texture
    // go.
    bigger.reset();
    image->dispose();
    EXPECT_TRUE(root.expired());
    EXPECT_EQ(image->texture(), nullptr);
}

TEST(ImageTest, tint_and_corner_alpha_reach_the_vertices) {
    Image image(atlas());
    image.setColor(0xFF0000);
    image.setVertexAlpha(3, 0.5);
    auto q = quadsOf(image);
    EXPECT_EQ(q[0].color[0], 0xFF0000u);
    EXPECT_EQ(q[0].alpha[3], 0.5);
}
