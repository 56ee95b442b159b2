#include "core/util/GraphicsUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumi {
namespace {

TEST(GraphicsUtilTest, downsampling_is_off_at_0_65_and_the_device_is_web_until_set) {
    EXPECT_EQ(GraphicsUtil::downsample(), 0.65);
    EXPECT_FALSE(GraphicsUtil::useDownsample());
    EXPECT_EQ(GraphicsUtil::deviceString(), "web");
}

TEST(GraphicsUtilTest, resampling_makes_a_new_scaled_bitmap_and_leaves_the_source) {
    PixelBuffer source(101, 51, 0xFF336699);
    source.fillRect(0, 0, 50, 51, 0x00000000);  // the left half clear
    const PixelBuffer before = source;
    const PixelBuffer out = GraphicsUtil::resampleBitmapData(source, 0.65);
    EXPECT_EQ(out.width(), 65);
    EXPECT_EQ(out.height(), 33);
    EXPECT_EQ(source.bytes(), before.bytes());
    EXPECT_EQ(out.pixel(5, 10), 0x00000000u) << "transparent black where the source is clear";
    EXPECT_EQ(out.pixel(60, 10), 0xFF336699u);
}

TEST(GraphicsUtilTest, a_factor_that_cannot_scale_gives_an_empty_bitmap) {
    const PixelBuffer source(10, 10, 0xFFFFFFFF);
    for (double factor : {0.0, -1.0, std::nan(""), double(INFINITY), 1e9}) {
        EXPECT_TRUE(GraphicsUtil::resampleBitmapData(source, factor).empty()) << factor;
    }
    EXPECT_EQ(GraphicsUtil::resampleBitmapData(source, 0.05).width(), 0) << "less than a pixel";
}

}  // namespace
}  // namespace lumi
