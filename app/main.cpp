// Lumivane Slots: starts the native root in a window, or offscreen where there is no display.
//   lumivane [--frames N] [--screenshot FILE] [--offscreen] [--content DIR] [--version]
//            [--native SERVICE=FORM]... [--open URL]
// --frames runs that many frames of the fixed step and ends; --screenshot saves the last frame
// as a PNG. Without --frames the game runs until its window is closed. --native chooses a
// native service's form (billing=local: the demo store for the local game server); --open
// opens a URL in the running game, as the system does when a link is followed.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/app/MainGameView.h"
#include "core/app/VTGSlotsMobileAndroid.h"
#include "core/context/SceneGameContext.h"
#include "platform/app/Application.h"
#include "platform/app/SdlInput.h"
#include "platform/device/AlertService.h"
#include "platform/device/ScriptedAlertPresenter.h"
#include "platform/device_sdl/SdlAlertPresenter.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/device/StageOrientation.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/files/ApplicationFolder.h"
#include "platform/files/DiskFolder.h"
#include "platform/files/StandardFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/native/NativeServices.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "platform/time/SystemClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/tween/TweenClock.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "server/context/NetworkFrameStep.h"
#include "server/context/ServerStartupBindings.h"

#include <SDL.h>

using namespace lumi;

namespace {

constexpr int WINDOW_WIDTH = 1280;
constexpr int WINDOW_HEIGHT = 720;
constexpr const char* APPLICATION_ID = "com.lumivane.slots";

int usage(const std::string& problem = {}) {
    if (!problem.empty()) std::fprintf(stderr, "lumivane: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: lumivane [--frames N] [--screenshot FILE] [--offscreen] [--content DIR] [--version]\n"
                 "                [--native SERVICE=FORM]... [--open URL]\n");
    return 2;
}

bool savePng(const PixelBuffer& pixels, const std::string& path) {
    std::string error;
    auto png = ImageCodec::encodePng(pixels, &error);
    std::FILE* f = png.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    const bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (f) std::fclose(f);
    if (!ok) std::fprintf(stderr, "lumivane: cannot save %s %s\n", path.c_str(), error.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = -1;
    std::string screenshot;
    std::string content = (StandardFolders::executableFolder() / "content").string();
    bool offscreen = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    NativeServicesSettings nativeSettings;
    std::string openUrl;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--version") {
            std::printf("Lumivane Slots %s\n", LUMI_VERSION);
            return 0;
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 0) return usage();
            frames = static_cast<int>(n);
        } else if (a == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (a == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (a == "--offscreen") {
            offscreen = true;
        } else if (a == "--native" && i + 1 < argc) {
            if (const auto problem = nativeSettings.apply(argv[++i])) return usage(*problem);
        } else if (a == "--open" && i + 1 < argc) {
            openUrl = argv[++i];
        } else {
            return usage();
        }
    }

    std::string error;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<InputSource> input;
    if (!offscreen) {
        renderer = SdlRenderer::createWindow("Lumivane Slots", WINDOW_WIDTH, WINDOW_HEIGHT, &error);
        if (renderer) {
            input = std::make_unique<SdlInput>();
        } else {
            std::fprintf(stderr, "lumivane: %s; running offscreen\n", error.c_str());
        }
    }
    if (!renderer) renderer = SdlRenderer::createOffscreen(WINDOW_WIDTH, WINDOW_HEIGHT, &error);
    if (!renderer) {
        std::fprintf(stderr, "lumivane: %s\n", error.c_str());
        return 1;
    }
    SdlRenderer* sdl = renderer.get();
    // Native alerts: the system's message box over the window; offscreen nobody can answer,
    // so an alert stays open.
    std::unique_ptr<IAlertPresenter> alertPresenter;
    if (SDL_Window* window = sdl->windowId() ? SDL_GetWindowFromID(sdl->windowId()) : nullptr) {
        alertPresenter = std::make_unique<SdlAlertPresenter>(*window);
    } else {
        alertPresenter = std::make_unique<ScriptedAlertPresenter>();
    }
    const ScreenResolution screen{sdl->windowWidth(), sdl->windowHeight(), 96};

    ApplicationConfig config;
    // The device profile sets the stage's size and the viewport.
    config.autoLetterbox = false;
    Application app(config, std::move(renderer), std::move(input));

    SystemClock clock;
    auto timers = std::make_shared<WallClockTimers>(clock);
    app.addFrameStep(FramePhase::Timers, "timers", [&](double) { timers->poll(); });
    // The one HTTP client of the game-server services, polled in the frame's network phase.
    auto http = std::make_shared<HttpClient>(std::make_unique<CurlHttpTransport>());
    addNetworkFrameStep(app, http);
    app.addFrameStep(FramePhase::Tweens, "tweens", [](double s) { TweenClock::global().advance(s); });
    AlertService alerts(*alertPresenter);
    app.addFrameStep(FramePhase::Input, "alerts", [&alerts](double) { alerts.poll(); });

    // The native services, answering through their pump in the network phase.
    NativeServices::Environment nativeEnvironment;
    nativeEnvironment.shell = &app;
    nativeEnvironment.billingFolder = StandardFolders::storage(APPLICATION_ID) / "billing";
    nativeEnvironment.showAlert = [&alerts](NativeAlert alert) { alerts.show(std::move(alert)); };
    nativeEnvironment.wallClockMs = [&clock] { return clock.wallClockMs(); };
    auto native = std::make_shared<NativeServices>(nativeSettings, std::move(nativeEnvironment));
    native->attach(app);
    if (!openUrl.empty()) {
        // Opened once the game runs, on its first frame.
        auto opened = std::make_shared<Connection>();
        *opened = app.addFrameStep(FramePhase::Input, "open", [&app, opened, openUrl](double) {
            opened->disconnect();
            app.invoke(openUrl);
        });
    }

    ApplicationFolder applicationFolder(content);
    DiskFolder systemRoot("/");
    StageOrientation orientation;

    NativeRuntime runtime;
    runtime.application = &app;
    runtime.applicationFolder = &applicationFolder;
    runtime.systemRoot = &systemRoot;
    runtime.timers = timers.get();
    runtime.clock = &clock;
    runtime.orientation = &orientation;
    runtime.fonts = std::make_shared<DeviceFonts>();
    runtime.device = DeviceInfo::fromSystem([](const char* name) { return std::getenv(name); }, screen, LUMI_VERSION);
    runtime.descriptor = {APPLICATION_ID, LUMI_VERSION, LUMI_VERSION, "", APPLICATION_ID};
    runtime.native = native;

    // The composition root, made by the root view once it is on the stage. The base context
    // stands in for the device's until that is written.
    const int64_t startMs = clock.monotonicMs();
    MainGameView::sceneContextClass().create = [&app, &clock, timers, http, startMs, manufacturer = runtime.device.manufacturer](
                                                   const std::shared_ptr<MainGameView>& view) -> std::shared_ptr<void> {
        ContextRuntime contextRuntime;
        contextRuntime.mainClock = app.clockPointer();
        contextRuntime.clock = &clock;
        contextRuntime.applicationStartMs = startMs;
        contextRuntime.graphics = app.graphics();
        contextRuntime.manufacturer = manufacturer;
        contextRuntime.application = &app;
        contextRuntime.timers = timers;
        contextRuntime.http = http;
        auto context = std::make_shared<SceneGameContext>(view, contextRuntime, false, MainGameView::valueMap(),
                                                          MainGameView::classMap(), MainGameView::signalCommandMap());
        addServerStartupBindings(*context);
        context->startup();
        return context;
    };

    auto root = VTGSlotsMobileAndroid::create(std::move(runtime));
    std::printf("Lumivane Slots %s: %s renderer, %dx%d\n", LUMI_VERSION, sdl->driverInfo(), sdl->windowWidth(),
                sdl->windowHeight());

    int code = 0;
    if (frames >= 0) {
        for (int i = 0; i < frames && !app.quitRequested(); ++i) app.runFrame(config.fixedStep);
    } else {
        code = app.run();
    }
    if (!screenshot.empty()) {
        if (!savePng(sdl->renderAndCapture(&app.stage(), &app.overlay()), screenshot)) code = 1;
    }
    root.reset();
    native->dispose();
    return code;
}
