#pragma once

#include <string>

#include "core/util/DeviceProfile.h"
#include "platform/value/HostObject.h"

namespace lumi {

// A device profile as a value, the form in which "DeviceProfileChanged" carries the profile
// now in force. The profiles are static, so the value only points at one.
struct DeviceProfileValue : HostObject {
    explicit DeviceProfileValue(const DeviceProfile* profile) : profile(profile) {}

    const DeviceProfile* profile;

    std::string describe() const override { return profile ? "[DeviceProfile " + profile->name() + "]" : "[DeviceProfile]"; }
};

}  // namespace lumi
