/*
 * Checks drawScaled(), which resamples one pixel buffer into another: shrinking averages the
 * source, drawing blends over what is there, and parts outside the target are cut off.
 */
#include "platform/texture/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumi;

TEST(PixelBufferTest, a_scaled_draw_averages_down_and_keeps_the_source) {
    // Two-pixel stripes of opaque red and clear: halved, each target pixel is half of each.
    PixelBuffer source(8, 4, 0);
    for (int x = 0; x < 8; x += 2) source.fillRect(x, 0, 1, 4, 0xFFFF0000);
    const PixelBuffer before = source;
    PixelBuffer target(4, 2, 0);
    target.drawScaled(source, 0.5, 0.5);
    EXPECT_EQ(source.bytes(), before.bytes());
    // Each target pixel averages one opaque and one clear source pixel, so alpha is 255 / 2, about
    // 128. The colour must be weighted by alpha: a plain average would halve the red as well and
    // darken the edges of scaled images.
    for (int x = 0; x < 4; ++x) {
        const uint32_t p = target.pixel(x, 1);
        EXPECT_NEAR(int(p >> 24), 128, 1) << x;           // half covered
        EXPECT_EQ(p & 0x00FFFFFF, 0x00FF0000u) << x;      // still pure red
    }
}

TEST(PixelBufferTest, a_scaled_draw_composites_over_and_cuts_at_the_edges) {
    PixelBuffer target(4, 4, 0xFF0000FF);  // opaque blue
    PixelBuffer source(2, 2, 0x80FF0000);  // half-clear red
    // At offset (3, 3) just the source's first pixel lands inside the 4x4 target. With alpha 0x80
    // = 128, red becomes 128 and the blue beneath keeps 255 - 128 = 127, while the result stays
    // opaque.
    target.drawScaled(source, 1, 1, 3, 3);
    const uint32_t mixed = target.pixel(3, 3);
    EXPECT_EQ(mixed >> 24, 0xFFu);
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(int(mixed & 0xFF), 127, 1);
    EXPECT_EQ(target.pixel(2, 2), 0xFF0000FFu);
    // A scale of zero or NaN draws nothing. Both calls use the default offset, so the pixel at the
    // origin would show any change.
    target.drawScaled(source, 0, 1);
    target.drawScaled(source, std::nan(""), 1);
    EXPECT_EQ(target.pixel(0, 0), 0xFF0000FFu);
}
