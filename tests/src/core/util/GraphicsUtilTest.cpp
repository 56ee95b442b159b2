#include "core/util/GraphicsUtil.h"

#include <gtest/gtest.h>

namespace lumi {
namespace {

TEST(GraphicsUtilTest, downsampling_is_off_at_0_65_and_the_device_is_web_until_set) {
    EXPECT_EQ(GraphicsUtil::downsample(), 0.65);
    EXPECT_FALSE(GraphicsUtil::useDownsample());
    EXPECT_EQ(GraphicsUtil::deviceString(), "web");
}

}  // namespace
}  // namespace lumi
