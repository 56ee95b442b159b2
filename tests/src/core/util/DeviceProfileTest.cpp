#include "core/util/DeviceProfile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/util/ViewportUtil.h"

namespace lumi {
namespace {

class RecordingDisplay : public DeviceProfile::IDisplay {
public:
    int width = 0, height = 0;
    int logicalWidth = 0, logicalHeight = 0;
    ViewportRect viewport;
    int nativeStageWidth() const override { return width; }
    int nativeStageHeight() const override { return height; }
    void setLogicalStageSize(int w, int h) override {
        logicalWidth = w;
        logicalHeight = h;
    }
    void setViewport(const ViewportRect& v) override { viewport = v; }
};

class DeviceProfileTest : public ::testing::Test {
protected:
    void TearDown() override {
        DeviceProfile::setDisplay({});
        DeviceProfile::setCacheClearer(nullptr);
        DeviceProfile::setUseBundles(false);
        DeviceProfile::setCurrent(nullptr);
    }
};

TEST_F(DeviceProfileTest, letterbox_centres_the_design_size_on_the_screen) {
    struct Case {
        const DeviceProfile* profile;
        int width, height;
        ViewportRect expected;
    } cases[] = {
        {&DeviceProfile::DEVICE_PROFILE_TABLET, 1920, 1080, {0, 0, 1920, 1080}},
        {&DeviceProfile::DEVICE_PROFILE_TABLET, 2560, 1600, {0, 80, 2560, 1440}},
        {&DeviceProfile::DEVICE_PROFILE_TABLET_43, 2048, 1536, {0, 0, 2048, 1536}},
        {&DeviceProfile::DEVICE_PROFILE_TABLET, 2340, 1080, {210, 0, 1920, 1080}},
        {&DeviceProfile::DEVICE_PROFILE_PHONE, 1280, 800, {0, 40, 1280, 720}},
        {&DeviceProfile::DEVICE_PROFILE_TABLET_43, 1536, 2048, {0, 448, 1536, 1152}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.profile->letterbox(c.width, c.height), c.expected) << c.width << "x" << c.height;
    }
}

TEST_F(DeviceProfileTest, apply_clears_the_caches_then_sets_stage_and_viewport) {
    auto display = std::make_shared<RecordingDisplay>();
    display->width = 2340;
    display->height = 1080;
    std::vector<std::string> order;
    DeviceProfile::setDisplay(display);
    DeviceProfile::setCacheClearer([&] { order.push_back(display->logicalWidth == 0 ? "clear first" : "clear late"); });
    DeviceProfile::setUseBundles(true);
    DeviceProfile::DEVICE_PROFILE_TABLET.apply();
    EXPECT_EQ(order, std::vector<std::string>{"clear first"});
    EXPECT_EQ(display->logicalWidth, 2048);
    EXPECT_EQ(display->logicalHeight, 1152);
    EXPECT_EQ(display->viewport, (ViewportRect{210, 0, 1920, 1080}));
    EXPECT_EQ(ViewportUtil::textureScale(), 0.75);
    EXPECT_EQ(ViewportUtil::layoutWidth(), 2048);
}

TEST_F(DeviceProfileTest, without_bundles_textures_are_made_at_scale_one) {
    DeviceProfile::DEVICE_PROFILE_PHONE.resize();
    EXPECT_EQ(ViewportUtil::textureScale(), 1.0);
}

TEST_F(DeviceProfileTest, twin_rows_share_name_scale_and_flags) {
    const auto& a = DeviceProfile::DEVICE_PROFILE_PHONE;
    const auto& b = DeviceProfile::DEVICE_PROFILE_PHONE_43;
    EXPECT_EQ(a.name(), "Phone");
    EXPECT_EQ(b.name(), "Phone");
    EXPECT_EQ(a.textureScaleFactor(), b.textureScaleFactor());
    EXPECT_TRUE(a.isWide());
    EXPECT_FALSE(b.isWide());
    EXPECT_EQ(b.deviceWidth(), 1728);
    EXPECT_TRUE(b.isPhone() && b.isTouch() && b.isMobile() && !b.isTablet());
}

}  // namespace
}  // namespace lumi
