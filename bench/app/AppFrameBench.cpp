// CPU cost of one frame of the game as `lumivane --offscreen --frames N` runs it, on the splash:
// everything of a frame (input, network poll, timers, clocks, tweens, the tree's walk and
// batching, the destruction queue) without rasterising, and beside it what rasterising that
// frame with SDL's software renderer adds (a saved frame; every frame, before headless runs
// stopped drawing the ones nobody sees).
#include <benchmark/benchmark.h>

#include "SplashGame.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace lumi;

namespace {

void BM_HeadlessSplashFrame(benchmark::State& state) {
    auto game = bench::startOnTheSplash(state, LUMI_CONTENT_DIR);
    if (!game) return;
    Application& app = game->application();
    for (auto _ : state) app.runFrame(game->config().fixedStep);
    state.counters["batches"] = double(game->renderer().lastBatchCount());
    state.counters["rasterised"] = double(game->renderer().rasterisedFrames());
}
BENCHMARK(BM_HeadlessSplashFrame)->Unit(benchmark::kMicrosecond);

void BM_RasteriseSplashFrame(benchmark::State& state) {
    auto game = bench::startOnTheSplash(state, LUMI_CONTENT_DIR);
    if (!game) return;
    Application& app = game->application();
    for (auto _ : state) game->renderer().renderFrame(&app.stage(), &app.overlay());
    state.counters["drawCalls"] = double(game->renderer().lastDrawCalls());
}
BENCHMARK(BM_RasteriseSplashFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
