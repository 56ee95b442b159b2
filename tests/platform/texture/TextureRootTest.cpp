/*
 * Checks that a TextureRoot takes a pixel buffer of its own size, keeps the old pixels when it
 * refuses another, and raises its version on upload and on dropData.
 */
#include "platform/texture/TextureRoot.h"

#include <gtest/gtest.h>

#include "platform/error/Error.h"

using namespace lumi;

TEST(TextureRootTest, uploads_must_fit_and_every_change_bumps_the_version) {
    // The third argument is the scale. The 4 by 2 buffer fits, so width and height are real
    // pixels.
    TextureRoot root(4, 2, 2);
    EXPECT_FALSE(root.hasData());
    uint64_t v0 = root.version();
    root.upload(PixelBuffer(4, 2, 0xFF112233));
    EXPECT_TRUE(root.hasData());
    EXPECT_EQ(root.pixels().pixel(3, 1), 0xFF112233u);
    EXPECT_GT(root.version(), v0);
    EXPECT_THROW(root.upload(PixelBuffer(2, 2)), Error);
    EXPECT_EQ(root.pixels().pixel(0, 0), 0xFF112233u);
    uint64_t v1 = root.version();
    root.dropData();
    EXPECT_FALSE(root.hasData());
    EXPECT_GT(root.version(), v1);
    EXPECT_EQ(root.scale(), 2);
}

TEST(TextureRootTest, sizes_must_be_positive_and_ids_are_unique) {
    EXPECT_THROW(TextureRoot(0, 4), Error);
    TextureRoot a(1, 1), b(1, 1);
    EXPECT_NE(a.id(), b.id());
    EXPECT_FALSE(a.restore());
}
