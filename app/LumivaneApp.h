#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameAudio.h"
#include "platform/app/Application.h"
#include "platform/device/SpawnProcessLauncher.h"
#include "platform/device/StageOrientation.h"
#include "platform/device/SystemBrowser.h"
#include "platform/files/ApplicationFolder.h"
#include "platform/files/DiskFolder.h"
#include "platform/native/NativeServicesSettings.h"
#include "platform/ui/Theme.h"
#include "platform/time/SystemClock.h"

namespace lumi {

class AlertService;
class HttpClient;
class IAlertPresenter;
class IIdleModeControl;
class InputSource;
class NativeServices;
class SdlRenderer;
class VTGSlotsMobileAndroid;
class WallClockTimers;

// The running game as main starts it: the application shell on a renderer, the runtime
// services the native root is given (clocks, wall-clock timers, the one HTTP client, the
// application folder, native alerts, the native services), the composition root's factory,
// and the native root itself. Kept apart from main so that a benchmark runs exactly the
// game's frames.
class LumivaneApp {
public:
    static constexpr int WINDOW_WIDTH = 1280;
    static constexpr int WINDOW_HEIGHT = 720;
    static constexpr const char* APPLICATION_ID = "com.lumivane.slots";

    // What the launch options choose.
    struct Options {
        // The form of each native service (the desktop's by default).
        NativeServicesSettings native;
        // A URL opened in the game on its first frame, as the system opens a followed link.
        std::string openUrl;
        // The game server to play against ("http://host:port/"); empty: the configuration's.
        std::string serverUrl;
        // Offscreen, press each native alert's first button at once (a test's player); false
        // in a value-initialised Options.
        bool answerAlerts;
        // Whether the screen counts as a phone's: by its physical size (Auto, what a
        // value-initialised Options holds), or forced.
        ui::Theme::ScreenClass screen;
        // No sound device even in a window (false in a value-initialised Options).
        bool mute;
        // Opens the sound device of a game in a window; none: SDL's audio output.
        GameAudio::DeviceOpener openSoundDevice;
        // The clocks the game reads, which must outlive it; none (what a value-initialised
        // Options holds): the machine's. A test that drives its own clocks hands them in here.
        IClock* clock;
    };

    // Starts the native root; its splash shows from the first frames. `input` is none offscreen.
    LumivaneApp(std::unique_ptr<SdlRenderer> renderer, std::unique_ptr<InputSource> input,
                const std::filesystem::path& content, Options options = {});
    ~LumivaneApp();
    LumivaneApp(const LumivaneApp&) = delete;
    LumivaneApp& operator=(const LumivaneApp&) = delete;

    Application& application() { return *app_; }
    SdlRenderer& renderer() { return *renderer_; }
    VTGSlotsMobileAndroid& root() { return *root_; }
    NativeServices& native() { return *native_; }
    const ApplicationConfig& config() const { return config_; }
    // The mixer every sound of the game plays through, and the device's master volume.
    GameAudio& audio() { return *audio_; }
    // Whether the game has announced that it is interactive ("GameInteractiveSignal"), and
    // how many times it has (a restarted session announces it again).
    bool interactive() const { return interactions_ > 0; }
    int interactions() const { return interactions_; }
    // Goes to the background, lets `ms` of wall-clock time pass there, and comes back on the
    // next frame: the test form of a player leaving the game for a while. Only the machine's
    // clocks are moved here; a caller that handed in its own moves them itself.
    void stayInBackground(int64_t ms);

private:
    // What the shell's tree may still reach while it is torn down comes first.
    ApplicationConfig config_;
    SdlRenderer* renderer_;
    SystemClock systemClock_;
    IClock* clock_;
    ApplicationFolder applicationFolder_;
    // The bundle cache's manifest and downloads.
    DiskFolder storageFolder_;
    DiskFolder systemRoot_{"/"};
    StageOrientation orientation_;
    std::unique_ptr<IAlertPresenter> alertPresenter_;
    std::unique_ptr<AlertService> alerts_;
    std::unique_ptr<IIdleModeControl> idleMode_;
    std::unique_ptr<GameAudio> audio_;
    // Opens the store page of the update alert.
    SpawnProcessLauncher launcher_;
    std::shared_ptr<SystemBrowser> browser_ = std::make_shared<SystemBrowser>(launcher_);
    std::unique_ptr<Application> app_;
    std::shared_ptr<WallClockTimers> timers_;
    std::shared_ptr<HttpClient> http_;
    std::shared_ptr<NativeServices> native_;
    std::unique_ptr<VTGSlotsMobileAndroid> root_;
    int interactions_ = 0;
};

}  // namespace lumi
