#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lumi {

// A rectangle of the native stage in pixels.
struct ViewportRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ViewportRect&) const = default;
};

// The device class chosen once at start: the asset folder name, the design size every layout
// is made in (16:9 or 4:3), the scale textures are made at, and flags that screens consult.
// It also owns the letterboxed viewport: the design size scaled to the screen without
// distortion and centred, with bars on two sides when the shapes differ.
class DeviceProfile {
public:
    // What the profile drives: the GPU display list's logical stage and its viewport.
    class IDisplay {
    public:
        virtual ~IDisplay() = default;
        virtual int nativeStageWidth() const = 0;
        virtual int nativeStageHeight() const = 0;
        virtual void setLogicalStageSize(int width, int height) = 0;
        virtual void setViewport(const ViewportRect& viewport) = 0;
    };

    DeviceProfile(std::string name, int deviceWidth, int deviceHeight, double textureScaleFactor, bool isWide,
                  bool isTouch, bool isPhone, bool isTablet, bool isWeb);

    static const DeviceProfile DEVICE_PROFILE_WEB_HD;
    static const DeviceProfile DEVICE_PROFILE_WEB_HD_43;
    static const DeviceProfile DEVICE_PROFILE_HD;
    static const DeviceProfile DEVICE_PROFILE_HD_43;
    static const DeviceProfile DEVICE_PROFILE_WEB;
    static const DeviceProfile DEVICE_PROFILE_WEB_43;
    static const DeviceProfile DEVICE_PROFILE_TABLET;
    static const DeviceProfile DEVICE_PROFILE_TABLET_43;
    static const DeviceProfile DEVICE_PROFILE_PHONE;
    static const DeviceProfile DEVICE_PROFILE_PHONE_43;
    static const DeviceProfile DEVICE_PROFILE_LOW;
    static const DeviceProfile DEVICE_PROFILE_LOW_43;

    // The profile in force; none before one is chosen. It is chosen once, before the GPU
    // renderer exists: every size, scale and asset folder of the run follows from it, so a
    // different profile offered later is refused (false). None forgets it, for a root that
    // is torn down and a test that starts over.
    static const DeviceProfile* current();
    static bool setCurrent(const DeviceProfile* profile);
    // Media come from data bundles through the on-device cache.
    static bool useBundles();
    static void setUseBundles(bool on);
    // The display list the profile drives, held weakly; without one resize() only sets up the
    // viewport utility.
    static void setDisplay(std::weak_ptr<IDisplay> display);
    // Clears the object mapper's caches before a profile is applied (the mapper lives above
    // this library, so it hands the operation in).
    static void setCacheClearer(std::function<void()> clear);

    const std::string& name() const { return name_; }
    int deviceWidth() const { return deviceWidth_; }
    int deviceHeight() const { return deviceHeight_; }
    double textureScaleFactor() const { return textureScaleFactor_; }
    bool isWide() const { return isWide_; }
    bool isTouch() const { return isTouch_; }
    bool isPhone() const { return isPhone_; }
    bool isTablet() const { return isTablet_; }
    bool isWeb() const { return isWeb_; }
    bool isMobile() const { return !isWeb_; }

    // Clears the mapper's caches, then resize().
    void apply() const;
    // Sets the display list's logical stage to the design size and its viewport to the
    // letterboxed rectangle for the native stage's size.
    void resize() const;
    // The design size letterboxed onto a native stage of width x height pixels.
    ViewportRect letterbox(int width, int height) const;

private:
    std::string name_;
    int deviceWidth_;
    int deviceHeight_;
    double textureScaleFactor_;
    bool isWide_, isTouch_, isPhone_, isTablet_, isWeb_;
};

}  // namespace lumi
