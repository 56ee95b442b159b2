/*
 * Holds the table of device profiles and the process-wide choice among them, and fits the chosen
 * design size to the real screen. The choice, the bundle flag, the display and the cache clearer
 * share one state object. apply() runs the clearer and then resize(), which sets up the viewport
 * utility before it passes the stage size and letterboxed rectangle to the display, if one still
 * lives. The display and the clearer must therefore be set before apply() to take part in it.
 */
#include "core/util/DeviceProfile.h"

#include "core/util/ViewportUtil.h"

namespace lumi {
namespace {

// The profile pointer is not owned, so whatever is passed to setCurrent() must outlive its use
// here.
struct ProfileState {
    const DeviceProfile* current = nullptr;
    bool useBundles = false;
    std::weak_ptr<DeviceProfile::IDisplay> display;
    std::function<void()> clearCaches;
};

ProfileState& state() {
    static ProfileState s;
    return s;
}

}  // namespace

// name, design size, texture scale, wide, touch, phone, tablet, web
const DeviceProfile DeviceProfile::DEVICE_PROFILE_WEB_HD{"Hd", 2048, 1152, 0.9, true, false, false, false, true};
const DeviceProfile DeviceProfile::DEVICE_PROFILE_WEB_HD_43{"Hd", 1728, 1296, 0.9, false, false, false, false, true};
const DeviceProfile DeviceProfile::DEVICE_PROFILE_HD{"Hd", 2048, 1152, 0.9, true, true, false, true, false};
const DeviceProfile DeviceProfile::DEVICE_PROFILE_HD_43{"Hd", 1728, 1296, 0.9, false, true, false, true, false};
const DeviceProfile DeviceProfile::DEVICE_PROFILE_WEB{"Web", 2048, 1152, 0.875, true, false, false, false, true};
const DeviceProfile DeviceProfile::DEVICE_PROFILE_WEB_43{"Web", 1728, 1296, 0.875, false, false, false, false, true};
const DeviceProfile DeviceProfile::DEVICE_PROFILE_TABLET{"Tablet", 2048, 1152, 0.75, true, true, false, true, false};
const DeviceProfile DeviceProfile::DEVICE_PROFILE_TABLET_43{"Tablet", 1728, 1296, 0.75, false, true, false, true, false};
const DeviceProfile DeviceProfile::DEVICE_PROFILE_PHONE{"Phone", 2048, 1152, 0.5, true, true, true, false, false};
const DeviceProfile DeviceProfile::DEVICE_PROFILE_PHONE_43{"Phone", 1728, 1296, 0.5, false, true, true, false, false};
const DeviceProfile DeviceProfile::DEVICE_PROFILE_LOW{"Low", 2048, 1152, 0.25, true, true, true, false, false};
const DeviceProfile DeviceProfile::DEVICE_PROFILE_LOW_43{"Low", 1728, 1296, 0.25, false, true, true, false, false};

DeviceProfile::DeviceProfile(std::string name, int deviceWidth, int deviceHeight, double textureScaleFactor,
                             bool isWide, bool isTouch, bool isPhone, bool isTablet, bool isWeb)
    : name_(std::move(name)),
      deviceWidth_(deviceWidth),
      deviceHeight_(deviceHeight),
      textureScaleFactor_(textureScaleFactor),
      isWide_(isWide),
      isTouch_(isTouch),
      isPhone_(isPhone),
      isTablet_(isTablet),
      isWeb_(isWeb) {}

const DeviceProfile* DeviceProfile::current() { return state().current; }
bool DeviceProfile::setCurrent(const DeviceProfile* profile) {
    // Profiles are compared by address, so an equal copy of the current one is refused too.
    // Changing profile takes two calls: null first, then the new one.
    if (profile && state().current && state().current != profile) return false;
    state().current = profile;
    return true;
}
bool DeviceProfile::useBundles() { return state().useBundles; }
void DeviceProfile::setUseBundles(bool on) { state().useBundles = on; }
void DeviceProfile::setDisplay(std::weak_ptr<IDisplay> display) { state().display = std::move(display); }
void DeviceProfile::setCacheClearer(std::function<void()> clear) { state().clearCaches = std::move(clear); }

void DeviceProfile::apply() const {
    if (state().clearCaches) state().clearCaches();
    resize();
}

void DeviceProfile::resize() const {
    // Without bundles the texture scale is 1.0, whatever the profile's own factor.
    ViewportUtil::initialize(deviceWidth_, deviceHeight_, useBundles() ? textureScaleFactor_ : 1.0);
    auto display = state().display.lock();
    if (!display) return;
    display->setLogicalStageSize(deviceWidth_, deviceHeight_);
    display->setViewport(letterbox(display->nativeStageWidth(), display->nativeStageHeight()));
}

ViewportRect DeviceProfile::letterbox(int width, int height) const {
    // Leaves before the divisions below, which need a positive width. A positive side is kept: 0 x
    // 600 gives {0, 0, 0, 600}.
    if (width <= 0 || height <= 0) return {0, 0, width > 0 ? width : 0, height > 0 ? height : 0};
    const double r = static_cast<double>(deviceHeight_) / deviceWidth_;
    const double screen = static_cast<double>(height) / width;
    // The screen is wider in shape than the design, so the height is filled and bars go left and
    // right. A 2048 x 1152 design has r = 0.5625; on 2400 x 1080 (0.45) the width is 1920 and x is
    // 240.
    if (screen < r) {
        const int w = static_cast<int>(height / r);
        return {(width - w) / 2, 0, w, height};
    }
    // The screen is taller in shape, so bars go above and below: the same design on 1024 x 768
    // gives height 576 and y 96. An odd leftover pixel falls to the bottom bar.
    if (screen > r) {
        const int h = static_cast<int>(width * r);
        return {0, (height - h) / 2, width, h};
    }
    return {0, 0, width, height};
}

}  // namespace lumi
