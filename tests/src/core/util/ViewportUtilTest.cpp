/*
 * Checks that the layout size and texture scale read as NaN after a reset and as the given numbers
 * after initialize.
 */
#include "core/util/ViewportUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumi {
namespace {

TEST(ViewportUtilTest, sizes_and_scale_are_unset_until_a_profile_sets_them_up) {
    ViewportUtil::reset();
    EXPECT_TRUE(std::isnan(ViewportUtil::layoutWidth()));
    EXPECT_TRUE(std::isnan(ViewportUtil::layoutHeight()));
    EXPECT_TRUE(std::isnan(ViewportUtil::textureScale()));

    ViewportUtil::initialize(1728, 1296, 0.5);
    EXPECT_EQ(ViewportUtil::layoutWidth(), 1728);
    EXPECT_EQ(ViewportUtil::layoutHeight(), 1296);
    EXPECT_EQ(ViewportUtil::textureScale(), 0.5);
    // The values are static, so they are unset again for whichever test runs next.
    ViewportUtil::reset();
}

}  // namespace
}  // namespace lumi
