#pragma once

// The game offscreen as `lumivane --offscreen` starts it, run until the splash shows its
// picture and loading text: the frame the other frame benchmarks are set beside.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/LumivaneApp.h"
#include "core/app/Splash.h"
#include "core/app/VTGSlotsMobileAndroid.h"
#include "platform/render_sdl/SdlRenderer.h"

namespace lumi::bench {

inline std::unique_ptr<LumivaneApp> startOnTheSplash(benchmark::State& state, const std::filesystem::path& content) {
    auto renderer = SdlRenderer::createOffscreen(LumivaneApp::WINDOW_WIDTH, LumivaneApp::WINDOW_HEIGHT);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return nullptr;
    }
    auto game = std::make_unique<LumivaneApp>(std::move(renderer), nullptr, content);
    for (int i = 0; i < 600 && !game->root().splash().loadingText(); ++i) {
        game->application().runFrame(game->config().fixedStep);
    }
    if (!game->root().splash().image()) {
        state.SkipWithError("the splash picture did not show");
        return nullptr;
    }
    return game;
}

}  // namespace lumi::bench
