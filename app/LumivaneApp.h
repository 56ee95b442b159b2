#pragma once

#include <filesystem>
#include <memory>

#include "platform/app/Application.h"
#include "platform/device/StageOrientation.h"
#include "platform/files/ApplicationFolder.h"
#include "platform/files/DiskFolder.h"
#include "platform/time/SystemClock.h"

namespace lumi {

class HttpClient;
class InputSource;
class SdlRenderer;
class VTGSlotsMobileAndroid;
class WallClockTimers;

// The running game as main starts it: the application shell on a renderer, the runtime
// services the native root is given (clocks, wall-clock timers, the one HTTP client, the
// application folder), the composition root's factory, and the native root itself. Kept apart
// from main so that a benchmark runs exactly the game's frames.
class LumivaneApp {
public:
    static constexpr int WINDOW_WIDTH = 1280;
    static constexpr int WINDOW_HEIGHT = 720;

    // Starts the native root; its splash shows from the first frames. `input` is none offscreen.
    LumivaneApp(std::unique_ptr<SdlRenderer> renderer, std::unique_ptr<InputSource> input,
                const std::filesystem::path& content);
    ~LumivaneApp();
    LumivaneApp(const LumivaneApp&) = delete;
    LumivaneApp& operator=(const LumivaneApp&) = delete;

    Application& application() { return *app_; }
    SdlRenderer& renderer() { return *renderer_; }
    VTGSlotsMobileAndroid& root() { return *root_; }
    const ApplicationConfig& config() const { return config_; }

private:
    // What the shell's tree may still reach while it is torn down comes first.
    ApplicationConfig config_;
    SdlRenderer* renderer_;
    SystemClock clock_;
    ApplicationFolder applicationFolder_;
    DiskFolder systemRoot_{"/"};
    StageOrientation orientation_;
    std::unique_ptr<Application> app_;
    std::shared_ptr<WallClockTimers> timers_;
    std::shared_ptr<HttpClient> http_;
    std::unique_ptr<VTGSlotsMobileAndroid> root_;
};

}  // namespace lumi
