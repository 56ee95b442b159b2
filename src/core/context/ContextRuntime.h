#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/ApplicationDescriptor.h"

namespace lumi {

class AlertService;
class SystemBrowser;
class DeviceFonts;
class Application;
class FrameClock;
class GraphicsContext;
class HttpClient;
class IClock;
class IIdleModeControl;
class IReadableFolder;
class IWritableFolder;
class Mixer;
class WallClockTimers;

// What the composition root is given of the runtime: the display list's main frame clock
// (the scheduler runs on it), the runtime's clock, the GPU context whose re-creations it
// covers, and the device's manufacturer text; and for the game-server services, the shell
// (its active state), the wall-clock timers on that clock and the one HTTP client they share,
// polled by the shell's network step; and the two on-device folders. The clock and the shell
// must outlive the context; the others may be missing in a test that does not need them.
struct ContextRuntime {
    std::shared_ptr<FrameClock> mainClock;
    const IClock* clock = nullptr;
    // The runtime clock's reading (monotonic milliseconds) when the application started.
    int64_t applicationStartMs = 0;
    std::shared_ptr<GraphicsContext> graphics;
    std::string manufacturer;
    // The runtime's description of the device and its capabilities (URL-encoded key=value
    // pairs), which usage statistics send along.
    std::string capabilities;
    Application* application = nullptr;
    std::shared_ptr<WallClockTimers> timers;
    std::shared_ptr<HttpClient> http;
    // The mixer every sound plays through (the device's or the silent one); none: sounds
    // decode but stay silent.
    std::shared_ptr<Mixer> mixer;
    // The read-only application folder and the writable storage folder (the bundle cache's
    // manifests and downloads); they must outlive the context, and either may be missing.
    const IReadableFolder* applicationFolder = nullptr;
    IWritableFolder* storageFolder = nullptr;
    // For the device context: what the application says about itself, the system's idle mode
    // and its native alerts (owned by the runtime, outliving the context; either may be
    // missing in a test).
    ApplicationDescriptor descriptor;
    IIdleModeControl* idleMode = nullptr;
    AlertService* alerts = nullptr;
    // Opens an address with the system (the store page of the update alert); may be missing.
    SystemBrowser* browser = nullptr;
    // The device's fonts, for texts that show before any game asset has loaded.
    std::shared_ptr<DeviceFonts> fonts;
    // Where the encrypted store keeps its data and, apart from it, its key and the device's
    // secret; empty: nothing is kept beyond the run.
    std::filesystem::path encryptedStorePath;
    std::filesystem::path secretsPath;
};

}  // namespace lumi
