/*
 * Tests how a device profile fits its design size to a screen and applies itself to the display.
 * Applying runs the cache clearer, sets the logical stage and viewport on the display, and leaves
 * the texture scale and layout width to be read from ViewportUtil. The display, the clearer, the
 * bundle switch and the current profile belong to the class rather than to a profile, so the
 * fixture puts them back after each test. A table test pins the values and flags of the twelve
 * profiles.
 */
#include "core/util/DeviceProfile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/util/ViewportUtil.h"

namespace lumi {
namespace {

// Stands in for the real screen: a test sets width and height as the native size, then reads back
// what the profile under test sent. The logical size starts at 0, which tells a test that no stage
// size has been set yet.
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
    // Without this a display, clearer or profile from one test would still be in force in the
    // next. Passing nullptr to setCurrent matters most, since a profile once chosen refuses to be
    // replaced by a different one.
    void TearDown() override {
        DeviceProfile::setDisplay({});
        DeviceProfile::setCacheClearer(nullptr);
        DeviceProfile::setUseBundles(false);
        DeviceProfile::setCurrent(nullptr);
    }
};

// The design size is scaled by the smaller of the two side ratios and the space left over is split
// evenly. For 2048x1152 on 2340x1080 the height decides: 1080 / 1152 = 0.9375, so the width is
// 1920 and the left edge is (2340 - 1920) / 2 = 210. On the upright 1536x2048 screen the 4:3
// profile is held by its width, giving a height of 1152 and a top edge of 448.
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
    // The clearer looks at the logical width while it runs: 0 means the stage has not been set, so
    // the recorded text reveals the order of the two steps. It captures locals by reference and
    // must be removed before they are used again, which TearDown does.
    DeviceProfile::setCacheClearer([&] { order.push_back(display->logicalWidth == 0 ? "clear first" : "clear late"); });
    DeviceProfile::setUseBundles(true);
    DeviceProfile::DEVICE_PROFILE_TABLET.apply();
    EXPECT_EQ(order, std::vector<std::string>{"clear first"});
    EXPECT_EQ(display->logicalWidth, 2048);
    EXPECT_EQ(display->logicalHeight, 1152);
    EXPECT_EQ(display->viewport, (ViewportRect{210, 0, 1920, 1080}));
    // With bundles on, the texture scale is the tablet profile's own factor.
    EXPECT_EQ(ViewportUtil::textureScale(), 0.75);
    EXPECT_EQ(ViewportUtil::layoutWidth(), 2048);
}

TEST_F(DeviceProfileTest, without_bundles_textures_are_made_at_scale_one) {
    // The phone profile's factor is 0.5, yet the scale stays 1 because bundles are off. No display
    // is set here either, so resize has to work without one.
    DeviceProfile::DEVICE_PROFILE_PHONE.resize();
    EXPECT_EQ(ViewportUtil::textureScale(), 1.0);
}

// Each size comes in a wide 16:9 form of 2048x1152 and a 4:3 form of 1728x1296. The Hd profiles
// without web count as tablets and the Low ones as phones. Scales are compared exactly, so a
// factor must be the same double as the literal in the table.
TEST_F(DeviceProfileTest, the_twelve_profiles_hold_the_table) {
    struct Row {
        const DeviceProfile& profile;
        const char* name;
        int width, height;
        double scale;
        bool wide, touch, phone, tablet, web;
    } rows[] = {
        {DeviceProfile::DEVICE_PROFILE_WEB_HD, "Hd", 2048, 1152, 0.9, true, false, false, false, true},
        {DeviceProfile::DEVICE_PROFILE_WEB_HD_43, "Hd", 1728, 1296, 0.9, false, false, false, false, true},
        {DeviceProfile::DEVICE_PROFILE_HD, "Hd", 2048, 1152, 0.9, true, true, false, true, false},
        {DeviceProfile::DEVICE_PROFILE_HD_43, "Hd", 1728, 1296, 0.9, false, true, false, true, false},
        {DeviceProfile::DEVICE_PROFILE_WEB, "Web", 2048, 1152, 0.875, true, false, false, false, true},
        {DeviceProfile::DEVICE_PROFILE_WEB_43, "Web", 1728, 1296, 0.875, false, false, false, false, true},
        {DeviceProfile::DEVICE_PROFILE_TABLET, "Tablet", 2048, 1152, 0.75, true, true, false, true, false},
        {DeviceProfile::DEVICE_PROFILE_TABLET_43, "Tablet", 1728, 1296, 0.75, false, true, false, true, false},
        {DeviceProfile::DEVICE_PROFILE_PHONE, "Phone", 2048, 1152, 0.5, true, true, true, false, false},
        {DeviceProfile::DEVICE_PROFILE_PHONE_43, "Phone", 1728, 1296, 0.5, false, true, true, false, false},
        {DeviceProfile::DEVICE_PROFILE_LOW, "Low", 2048, 1152, 0.25, true, true, true, false, false},
        {DeviceProfile::DEVICE_PROFILE_LOW_43, "Low", 1728, 1296, 0.25, false, true, true, false, false},
    };
    for (const auto& r : rows) {
        const DeviceProfile& p = r.profile;
        EXPECT_EQ(p.name(), r.name);
        EXPECT_EQ(p.deviceWidth(), r.width) << r.name;
        EXPECT_EQ(p.deviceHeight(), r.height) << r.name;
        EXPECT_EQ(p.textureScaleFactor(), r.scale) << r.name;
        EXPECT_EQ(p.isWide(), r.wide) << r.name;
        EXPECT_EQ(p.isTouch(), r.touch) << r.name;
        EXPECT_EQ(p.isPhone(), r.phone) << r.name;
        EXPECT_EQ(p.isTablet(), r.tablet) << r.name;
        EXPECT_EQ(p.isWeb(), r.web) << r.name;
        // Mobile has no column of its own because it is the opposite of web in every row.
        EXPECT_EQ(p.isMobile(), !r.web) << r.name;
    }
}

// The return value tells whether the given profile is accepted. Repeating the current one
// succeeds, a different one is refused and leaves the first in place, and nullptr clears the
// choice so that a new one can be made.
TEST_F(DeviceProfileTest, the_current_profile_is_chosen_once) {
    EXPECT_EQ(DeviceProfile::current(), nullptr);
    EXPECT_TRUE(DeviceProfile::setCurrent(&DeviceProfile::DEVICE_PROFILE_PHONE));
    EXPECT_TRUE(DeviceProfile::setCurrent(&DeviceProfile::DEVICE_PROFILE_PHONE)) << "the same profile again";
    EXPECT_FALSE(DeviceProfile::setCurrent(&DeviceProfile::DEVICE_PROFILE_TABLET));
    EXPECT_EQ(DeviceProfile::current(), &DeviceProfile::DEVICE_PROFILE_PHONE);
    EXPECT_TRUE(DeviceProfile::setCurrent(nullptr));
    EXPECT_EQ(DeviceProfile::current(), nullptr);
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
