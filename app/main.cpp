// Lumivane Slots: starts the native root in a window, or offscreen where there is no display.
//   lumivane [--frames N] [--screenshot FILE] [--offscreen] [--mute] [--content DIR] [--version]
//            [--native SERVICE=FORM]... [--open URL] [--screen auto|phone|tablet] [--server URL]
//            [--until-interactive SECONDS [--wait-frames N] [--background SECONDS]
//             [--open-when-interactive URL] [--press CONTROL]... [--then-frames N]] [--answer-alerts]
// --frames runs that many frames of the fixed step and ends; --screenshot saves the last frame
// as a PNG. Without --frames the game runs until its window is closed. Offscreen, only the saved
// frame is rasterised; every frame runs the same game logic and batching. --native chooses a
// native service's form (billing=local: the demo store for the local game server); --open
// opens a URL in the running game, as the system does when a link is followed; --screen forces
// the phone test (auto: a screen whose diagonal is below 7 inches is a phone's). --server plays
// against that game server (its assets under "assets/"). --until-interactive runs frames at the
// normal pace until the game has become interactive and one more frame is drawn, then saves the
// screenshot and exits 0; it exits 3 when that has not happened after SECONDS. For tests, once it
// is interactive and --wait-frames more frames have run: --background stays that many seconds
// of wall-clock time in the background (coming back on the next frame), --open-when-interactive
// opens a URL as a followed link does, and --then-frames runs that many more frames before the
// end. Each --press, in order, touches the control of that name on the topmost screen at its
// centre (down, then up on the next frame), says so, and runs --then-frames frames before the
// next; a control that is not there is said too, and the run ends with 4 after its frames. Offscreen, every native alert is written to the output; --answer-alerts presses its first
// button. In a window the game plays through the sound device; offscreen, with --mute, or where
// no sound device opens (one line says so) it runs the same without sound.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ControlPresser.h"
#include "app/LumivaneApp.h"
#include "platform/app/SdlInput.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/files/StandardFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/render_sdl/SdlRenderer.h"

using namespace lumi;

namespace {

int usage(const std::string& problem = {}) {
    if (!problem.empty()) std::fprintf(stderr, "lumivane: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: lumivane [--frames N] [--screenshot FILE] [--offscreen] [--mute] [--content DIR] [--version]\n"
                 "                [--native SERVICE=FORM]... [--open URL] [--screen auto|phone|tablet] [--server URL]\n"
                 "                [--until-interactive SECONDS [--wait-frames N] [--background SECONDS]\n"
                 "                 [--open-when-interactive URL] [--press CONTROL]... [--then-frames N]]\n"
                 "                [--answer-alerts]\n");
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
    double untilInteractive = 0;
    double background = -1;
    std::string openWhenInteractive;
    std::vector<std::string> presses;
    long thenFrames = 0;
    long waitFrames = 0;
    std::string screenshot;
    std::string content = (StandardFolders::executableFolder() / "content").string();
    bool offscreen = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    LumivaneApp::Options options{};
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
        } else if (a == "--mute") {
            options.mute = true;
        } else if (a == "--native" && i + 1 < argc) {
            if (const auto problem = options.native.apply(argv[++i])) return usage(*problem);
        } else if (a == "--open" && i + 1 < argc) {
            options.openUrl = argv[++i];
        } else if (a == "--server" && i + 1 < argc) {
            options.serverUrl = argv[++i];
            const bool web = options.serverUrl.rfind("http://", 0) == 0 || options.serverUrl.rfind("https://", 0) == 0;
            if (!web) return usage("the server is an http:// or https:// address");
            if (options.serverUrl.back() != '/') options.serverUrl += '/';
        } else if (a == "--until-interactive" && i + 1 < argc) {
            char* end = nullptr;
            untilInteractive = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(untilInteractive > 0)) return usage();
        } else if (a == "--background" && i + 1 < argc) {
            char* end = nullptr;
            background = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(background >= 0)) return usage();
        } else if (a == "--open-when-interactive" && i + 1 < argc) {
            openWhenInteractive = argv[++i];
        } else if (a == "--press" && i + 1 < argc) {
            presses.emplace_back(argv[++i]);
        } else if (a == "--wait-frames" && i + 1 < argc) {
            char* end = nullptr;
            waitFrames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || waitFrames < 0) return usage();
        } else if (a == "--answer-alerts") {
            options.answerAlerts = true;
        } else if (a == "--then-frames" && i + 1 < argc) {
            char* end = nullptr;
            thenFrames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || thenFrames < 0) return usage();
        } else if (a == "--screen" && i + 1 < argc) {
            const auto screen = ui::Theme::parseScreenClass(argv[++i]);
            if (!screen) return usage("--screen takes auto, phone or tablet");
            options.screen = *screen;
        } else {
            return usage();
        }
    }

    std::string error;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<InputSource> input;
    if (!offscreen) {
        renderer = SdlRenderer::createWindow("Lumivane Slots", LumivaneApp::WINDOW_WIDTH, LumivaneApp::WINDOW_HEIGHT, &error);
        if (renderer) {
            input = std::make_unique<SdlInput>();
        } else {
            std::fprintf(stderr, "lumivane: %s; running offscreen\n", error.c_str());
        }
    }
    if (!renderer) renderer = SdlRenderer::createOffscreen(LumivaneApp::WINDOW_WIDTH, LumivaneApp::WINDOW_HEIGHT, &error);
    if (!renderer) {
        std::fprintf(stderr, "lumivane: %s\n", error.c_str());
        return 1;
    }

    LumivaneApp game(std::move(renderer), std::move(input), content, std::move(options));
    Application& app = game.application();
    SdlRenderer& sdl = game.renderer();
    std::printf("Lumivane Slots %s: %s renderer, %dx%d\n", LUMI_VERSION, sdl.driverInfo(), sdl.windowWidth(),
                sdl.windowHeight());

    int code = 0;
    if (untilInteractive > 0) {
        // Watched at the end of each frame: the frame after the announcement has been drawn.
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::duration<double>(untilInteractive);
        int64_t seenAt = -1;
        int64_t endAt = -1;
        ControlPresser presser(game);
        std::size_t pressed = 0;
        bool missing = false;
        bool lifting = false;
        // The next press once the frames of the one before have run; the end after the last.
        auto pressOrEnd = [&](int64_t frame) {
            if (pressed == presses.size()) {
                if (missing) code = 4;
                app.requestQuit();
                return;
            }
            const std::string& name = presses[pressed++];
            const ControlPresser::Found found = presser.find(name);
            const char* screen = found.screen.empty() ? "no screen" : found.screen.c_str();
            if (found.control) {
                presser.touch(*found.control);
                lifting = true;
                std::printf("pressed %s on %s\n", name.c_str(), screen);
            } else {
                missing = true;
                std::printf("no %s on %s\n", name.c_str(), screen);
            }
            std::fflush(stdout);
            endAt = frame + 1 + thenFrames;
        };
        code = 3;
        app.addFrameStep(FramePhase::Destruction, "until interactive", [&](double) {
            const auto frame = static_cast<int64_t>(app.frameCount());
            if (seenAt < 0 && game.interactive()) seenAt = frame;
            if (endAt >= 0) {
                if (lifting) {
                    presser.release();
                    lifting = false;
                }
                if (frame >= endAt) pressOrEnd(frame);
            } else if (seenAt >= 0 && frame > seenAt + waitFrames) {
                // What a test does once the game can be used, then the frames it watches.
                code = 0;
                if (background >= 0) game.stayInBackground(static_cast<int64_t>(background * 1000));
                if (!openWhenInteractive.empty()) app.invoke(openWhenInteractive);
                endAt = frame + thenFrames;
                if (!presses.empty()) {
                    pressOrEnd(frame);
                } else if (frame >= endAt) {
                    app.requestQuit();
                }
            } else if (Clock::now() > deadline) {
                std::fprintf(stderr, "lumivane: not interactive after %g s\n", untilInteractive);
                app.requestQuit();
            }
        });
        app.run();
    } else if (frames >= 0) {
        for (int i = 0; i < frames && !app.quitRequested(); ++i) app.runFrame(game.config().fixedStep);
    } else {
        code = app.run();
    }
    if (!screenshot.empty()) {
        if (!savePng(sdl.renderAndCapture(&app.stage(), &app.overlay()), screenshot)) code = 1;
    }
    return code;
}
