// CPU cost of one frame of the game as `lumivane --offscreen --frames N` runs it, on the splash:
// everything of a frame (input, network poll, timers, clocks, tweens, the tree's walk and
// batching, the destruction queue) without rasterising, and beside it what rasterising that
// frame with SDL's software renderer adds (a saved frame; every frame, before headless runs
// stopped drawing the ones nobody sees).
#include <benchmark/benchmark.h>

#include "app/LumivaneApp.h"
#include "core/app/Splash.h"
#include "core/app/VTGSlotsMobileAndroid.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render_sdl/SdlRenderer.h"

using namespace lumi;

namespace {

// The game offscreen, run until the splash shows its picture and loading text.
std::unique_ptr<LumivaneApp> startOnTheSplash(benchmark::State& state) {
    auto renderer = SdlRenderer::createOffscreen(LumivaneApp::WINDOW_WIDTH, LumivaneApp::WINDOW_HEIGHT);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return nullptr;
    }
    auto game = std::make_unique<LumivaneApp>(std::move(renderer), nullptr, LUMI_CONTENT_DIR);
    for (int i = 0; i < 600 && !game->root().splash().loadingText(); ++i) {
        game->application().runFrame(game->config().fixedStep);
    }
    if (!game->root().splash().image()) {
        state.SkipWithError("the splash picture did not show");
        return nullptr;
    }
    return game;
}

void BM_HeadlessSplashFrame(benchmark::State& state) {
    auto game = startOnTheSplash(state);
    if (!game) return;
    Application& app = game->application();
    for (auto _ : state) app.runFrame(game->config().fixedStep);
    state.counters["batches"] = double(game->renderer().lastBatchCount());
    state.counters["rasterised"] = double(game->renderer().rasterisedFrames());
}
BENCHMARK(BM_HeadlessSplashFrame)->Unit(benchmark::kMicrosecond);

void BM_RasteriseSplashFrame(benchmark::State& state) {
    auto game = startOnTheSplash(state);
    if (!game) return;
    Application& app = game->application();
    for (auto _ : state) game->renderer().renderFrame(&app.stage(), &app.overlay());
    state.counters["drawCalls"] = double(game->renderer().lastDrawCalls());
}
BENCHMARK(BM_RasteriseSplashFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
