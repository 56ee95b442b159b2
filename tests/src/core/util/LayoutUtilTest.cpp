#include "core/util/LayoutUtil.h"

#include <gtest/gtest.h>

namespace lumi {
namespace {

TEST(LayoutUtilTest, device_dimensions_follow_the_orientation) {
    LayoutUtil::setScreenResolution({1080, 2340, 400});
    struct Case {
        const char* orientation;
        Point expected;
    } cases[] = {{"landscape", {2340, 1080}}, {"portrait", {1080, 2340}}, {"sideways", {7, 8}}, {"", {7, 8}}};
    for (const auto& c : cases) {
        Point p{7, 8};
        LayoutUtil::getDeviceDimensions(p, c.orientation);
        EXPECT_EQ(p, c.expected) << c.orientation;
    }
    LayoutUtil::setScreenResolution({});
}

}  // namespace
}  // namespace lumi
