// Per-frame cost of particles: 16 endless emitters of 256 particles each, advanced and painted
// every frame (render to nothing: the particle physics, the geometry and the batching).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/clock/FrameClock.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/random/SeededRandomSource.h"
#include "platform/texture/Texture.h"

using namespace lumi;

namespace {

// Builds the whole scene before the timed loop, so an iteration pays for just one clock step and
// one paint.
void BM_SixteenEmittersOf256Particles(benchmark::State& state) {
    auto config = ParticleConfig::fromXml(R"(<particles>
        <maxParticles value="256"/><lifespan value="1" variance="0.2"/><duration value="-1"/>
        <angle value="270" variance="45"/><speed value="120" variance="30"/><gravity x="0" y="200"/>
        <radialAcceleration value="5" variance="5"/><tangentialAcceleration value="10" variance="5"/>
        <startSize value="12" variance="4"/><endSize value="2"/><endRotation value="180"/>
        <startColor red="1" green="0.8" blue="0.2" alpha="1"/><endColor alpha="0"/>
        <blendMode value="add"/></particles>)").value;
    auto texture = std::make_shared<Texture>(std::make_shared<TextureRoot>(16, 16));
    // The emitters share this one source, so the numbers each gets depend on the order they are
    // advanced in; the fixed seed 7 makes runs repeatable.
    auto random = std::make_shared<SeededRandomSource>(7);
    auto scene = std::make_shared<Sprite>();
    FrameClock clock;
    for (int i = 0; i < 16; ++i) {
        auto e = std::make_shared<ParticleSystem>(config, texture, nullptr, ParticleSystem::Options{nullptr, nullptr, random});
        e->setEmitterPosition(80.0 * i, 400);
        e->start();
        scene->addChild(e);
        // Each emitter goes to both the scene and the clock: the clock moves its particles and the
        // scene gets them painted.
        clock.add(e);
    }
    // 120 steps of 1/60 are 2 seconds, longer than the longest lifespan of 1 + 0.2, so timing
    // starts once particles are already dying and being replaced.
    for (int i = 0; i < 120; ++i) clock.advanceTime(1.0 / 60);  // to the steady state
    Painter painter;
    for (auto _ : state) {
        clock.advanceTime(1.0 / 60);
        painter.begin();
        painter.drawObject(*scene);
        benchmark::DoNotOptimize(painter.quadCount());
    }
    // Read once after the loop, not summed over iterations; full emitters at one quad a particle
    // would give 16 * 256 = 4096.
    state.counters["particles"] = double(painter.quadCount());
    state.counters["draw_calls"] = double(painter.batchCount());
}
BENCHMARK(BM_SixteenEmittersOf256Particles);

}  // namespace

BENCHMARK_MAIN();
