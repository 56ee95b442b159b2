#pragma once

#include "core/util/DeviceProfile.h"
#include "core/util/ViewportUtil.h"

namespace lumi::testing {

// The phone profile in bundle mode while the object lives. Nothing of it stays behind for the
// next test in the process, the viewport's scales a resize sets included.
class PhoneBundleProfile {
public:
    PhoneBundleProfile() {
        DeviceProfile::setCurrent(&DeviceProfile::DEVICE_PROFILE_PHONE);
        DeviceProfile::setUseBundles(true);
    }
    ~PhoneBundleProfile() {
        DeviceProfile::setCurrent(nullptr);
        DeviceProfile::setUseBundles(false);
        ViewportUtil::reset();
    }
    PhoneBundleProfile(const PhoneBundleProfile&) = delete;
    PhoneBundleProfile& operator=(const PhoneBundleProfile&) = delete;
};

}  // namespace lumi::testing
