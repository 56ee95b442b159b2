#pragma once

#include <memory>

#include "core/app/TzMobileApp.h"

namespace lumi {

// The Android entry object: it reads the "google_play" section of the configuration, chooses
// the device composition root and the Android service bindings (null objects where the
// platform has no such service), picks the device profile for the screen and describes the
// device by the brand and model of its build properties.
class VTGSlotsMobileAndroid : public TzMobileApp {
public:
    static constexpr const char* PLATFORM_SECTION = "google_play";

    // Makes the root and runs the whole boot.
    static std::unique_ptr<VTGSlotsMobileAndroid> create(NativeRuntime runtime);

    void init() override;
    // Brand and model, "unknown" without build properties, or the read error; every "." of
    // it replaced by "_".
    std::string computeDeviceString() override;

protected:
    explicit VTGSlotsMobileAndroid(NativeRuntime runtime) : TzMobileApp(std::move(runtime)) {}
    void configureEntry() override;
};

}  // namespace lumi
