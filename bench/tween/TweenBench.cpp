// Cost of one frame of the tween clock with many tweens running: the game's heaviest screens
// (reels, coin showers, count-ups) keep thousands of tweens alive at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenPropertyTable.h"

namespace {

struct Particle : lumi::Tweenable {
    double x = 0, y = 0, alpha = 1;
    static const lumi::TweenPropertyTable<Particle>& table() {
        static const lumi::TweenPropertyTable<Particle> t{
            {"x", [](const Particle& p) { return p.x; }, [](Particle& p, double v) { p.x = v; }},
            {"y", [](const Particle& p) { return p.y; }, [](Particle& p, double v) { p.y = v; }},
            {"alpha", [](const Particle& p) { return p.alpha; }, [](Particle& p, double v) { p.alpha = v; }},
        };
        return t;
    }
    int tweenPropertyIndex(std::string_view n) const override { return table().indexOf(n); }
    double tweenProperty(int i) const override { return table().get(*this, i); }
    void setTweenProperty(int i, double v) override { table().set(*this, i, v); }
};

// Advancing a clock that holds N running tweens of two properties each, endlessly yoyoing so
// that every frame renders all of them.
void BM_AdvanceRunningTweens(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    lumi::TweenClock clock;
    std::vector<std::shared_ptr<Particle>> particles;
    particles.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        particles.push_back(std::make_shared<Particle>());
        lumi::TweenVars v;
        v.set("x", 100 + static_cast<double>(i % 50)).set("alpha", 0);
        v.ease = lumi::Ease::named("Sine.easeInOut");
        v.repeat = -1;
        v.yoyo = true;
        clock.to(particles.back(), 1 + static_cast<double>(i % 7) * 0.1, v);
    }
    for (auto _ : state) {
        clock.advance(1.0 / 60);
        benchmark::DoNotOptimize(particles.front()->x);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_AdvanceRunningTweens)->Arg(1000)->Arg(10000);

// The same tweens inside one timeline, staggered, as a data-built animation would place them.
void BM_AdvanceTimelineOfTweens(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    lumi::TweenClock clock;
    lumi::AnimationVars tv;
    tv.repeat = -1;
    auto timeline = clock.timeline(tv);
    std::vector<std::shared_ptr<Particle>> particles;
    std::vector<std::shared_ptr<lumi::Animation>> tweens;
    for (std::size_t i = 0; i < n; ++i) {
        particles.push_back(std::make_shared<Particle>());
        lumi::TweenVars v;
        v.set("y", 200);
        tweens.push_back(lumi::Tween::to(particles.back(), 2, v));
    }
    timeline->add(tweens, 0.0, lumi::Timeline::Align::Normal, 0.0001);
    for (auto _ : state) {
        clock.advance(1.0 / 60);
        benchmark::DoNotOptimize(particles.back()->y);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_AdvanceTimelineOfTweens)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
