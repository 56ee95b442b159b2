#pragma once

#include <memory>

#include "platform/device/ApplicationDescriptor.h"
#include "platform/device/DeviceInfo.h"

namespace lumi {

class Application;
class DeviceFonts;
class IClock;
class IReadableFolder;
class NativeServices;
class StageOrientation;
class WallClockTimers;

// What the native root is given of the runtime. Everything is owned by the caller and must
// outlive the root.
struct NativeRuntime {
    Application* application = nullptr;                 // the GPU display list and the native overlay
    const IReadableFolder* applicationFolder = nullptr;  // the configuration and the splash image
    const IReadableFolder* systemRoot = nullptr;         // the device's system files
    WallClockTimers* timers = nullptr;                   // the splash dots and the rotation poll
    const IClock* clock = nullptr;                       // the load stopwatch
    StageOrientation* orientation = nullptr;
    std::shared_ptr<DeviceFonts> fonts;
    DeviceInfo device;
    ApplicationDescriptor descriptor;
    // The native services (store billing, the social network's SDK, push, dynamic links, ads,
    // attribution), pumped by the shell; the device context binds them.
    std::shared_ptr<NativeServices> native;
    // Whether the runtime classes the screen as a phone's.
    bool screenIsPhone = false;
};

}  // namespace lumi
