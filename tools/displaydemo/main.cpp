// The display demo: the demo scene in a window when a display is there, offscreen otherwise,
// for a number of frames, optionally saving the last frame as a PNG.
//   displaydemo [--frames N] [--screenshot FILE] [--assets DIR] [--offscreen]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/image/ImageCodec.h"
#include "platform/app/SdlInput.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "tools/displaydemo/DemoScene.h"

using namespace lumi;

// Exits with 2 for bad arguments, 1 when the renderer, the scene or the screenshot fails, and 0
// otherwise.
int main(int argc, char** argv) {
    int frames = 120;
    std::string screenshot, assets = LUMI_DEMO_ASSETS;
    // With neither display variable set, offscreen is the default; --offscreen forces it.
    bool offscreen = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that takes a value matches only when another argument follows, so a trailing
        // --frames ends in the usage message.
        if (a == "--frames" && i + 1 < argc) {
            // Text that is not a number gives 0, so no frame runs.
            frames = std::atoi(argv[++i]);
        } else if (a == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (a == "--offscreen") {
            offscreen = true;
        } else {
            std::fprintf(stderr, "usage: displaydemo [--frames N] [--screenshot FILE] [--assets DIR] [--offscreen]\n");
            return 2;
        }
    }

    ApplicationConfig config;
    config.stageWidth = DemoScene::WIDTH;
    config.stageHeight = DemoScene::HEIGHT;
    // Three times the stage is 960 x 540, so the window is 60 pixels taller than the stage's shape
    // needs.
    const int windowWidth = 960, windowHeight = 600;

    std::string error;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<InputSource> input;
    if (!offscreen) {
        renderer = SdlRenderer::createWindow("Lumivane display demo", windowWidth, windowHeight, &error);
        if (renderer) {
            // Created only with a window; offscreen runs pass a null input.
            input = std::make_unique<SdlInput>();
        } else {
            std::fprintf(stderr, "displaydemo: %s; drawing offscreen\n", error.c_str());
        }
    }
    if (!renderer) renderer = SdlRenderer::createOffscreen(windowWidth, windowHeight, &error);
    if (!renderer) {
        std::fprintf(stderr, "displaydemo: %s\n", error.c_str());
        return 1;
    }
    // The unique_ptr is moved into app below, so this raw pointer is kept for later calls and is
    // usable only while app holds the renderer.
    SdlRenderer* sdl = renderer.get();
    std::printf("displaydemo: %s renderer, %dx%d\n", sdl->driverInfo(), sdl->windowWidth(), sdl->windowHeight());

    Application app(config, std::move(renderer), std::move(input));
    auto scene = DemoScene::build(app.stage(), *app.graphics(), assets);
    if (!scene.ok()) {
        std::fprintf(stderr, "displaydemo: %s\n", scene.error.c_str());
        return 1;
    }
    // The lambda holds scene by reference, so frames may run only while scene is in scope.
    app.addFrameStep(FramePhase::Tweens, "demo", [&](double s) { scene.value->advance(s); });

    // Passes the same fixed step each time rather than measured time, so the scene's progress
    // follows the frame count.
    for (int i = 0; i < frames && !app.quitRequested(); ++i) app.runFrame(config.fixedStep);

    if (!screenshot.empty()) {
        PixelBuffer pixels = sdl->renderAndCapture(&app.stage(), &app.overlay());
        auto png = ImageCodec::encodePng(pixels, &error);
        // An empty encoding leaves f null, so a failed encode does not create or truncate a file.
        std::FILE* f = png.empty() ? nullptr : std::fopen(screenshot.c_str(), "wb");
        if (!f || std::fwrite(png.data(), 1, png.size(), f) != png.size()) {
            std::fprintf(stderr, "displaydemo: cannot save %s %s\n", screenshot.c_str(), error.c_str());
            if (f) std::fclose(f);
            return 1;
        }
        std::fclose(f);
        std::printf("displaydemo: saved %s\n", screenshot.c_str());
    }
    std::printf("displaydemo: %llu frames, %zu draw batches in the last\n",
                static_cast<unsigned long long>(app.frameCount()), sdl->lastBatchCount());
    return 0;
}
