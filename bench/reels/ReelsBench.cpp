// The cost of one frame of spinning reels: five reels of three and of four rows, one row of
// padding, every reel "SPINNING" at its top speed, the symbol pool warm (two seconds of frames
// run before measuring), one advanceTime(1/60) per iteration. A second case adds the headless
// painter's walk of the clip container (batching without a graphics library), reported apart.
// Heap allocations are counted over the measured frames; in steady state there should be none.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/reflect/AllocationCounter.h"
#include "platform/display/Painter.h"
#include "src/slots/support/DrumReelBed.h"

using namespace lumi;

namespace {

// The tests' drum reel bed, outside a test run.
class FrameCostBed : public lumi::testing::DrumReelBed {
public:
    explicit FrameCostBed(int rows) {
        makeEngine([](DrumReel&) {}, {0, 0, 0, 0, 0}, machine(5, rows));
        engine->spin();
        step(120);  // 2 s: every reel started, at top speed, the pool holding what it needs
    }
    void TestBody() override {}

    // Whether every reel of the active set spins at top speed.
    bool fullSpin() {
        for (int i = 0; i < engine->numReels(); ++i)
            if (reel(i).state != ReelRenderData::REEL_STATE_SPINNING || reel(i).speed != engine->maxSpeed) return false;
        return true;
    }
    void advance() { engine->advanceTime(FRAME); }
    DisplayObjectContainer& clipContainer() { return *clip; }
};

void reportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}

void reels_frame_in_full_spin(benchmark::State& state) {
    FrameCostBed bed(static_cast<int>(state.range(0)));
    if (!bed.fullSpin()) {
        state.SkipWithError("the reels are not in full spin");
        return;
    }
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) bed.advance();
    reportAllocations(state, before);
    if (!bed.fullSpin()) state.SkipWithError("the reels left full spin");
}

void reels_frame_in_full_spin_with_draw(benchmark::State& state) {
    FrameCostBed bed(static_cast<int>(state.range(0)));
    if (!bed.fullSpin()) {
        state.SkipWithError("the reels are not in full spin");
        return;
    }
    Painter painter;
    painter.begin();
    painter.drawObject(bed.clipContainer());  // the painter's buffers grow once
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        bed.advance();
        painter.begin();
        painter.drawObject(bed.clipContainer());
        benchmark::DoNotOptimize(painter.quadCount());
    }
    reportAllocations(state, before);
    state.counters["quads"] = static_cast<double>(painter.quadCount());
}

}  // namespace

BENCHMARK(reels_frame_in_full_spin)->ArgName("rows")->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(reels_frame_in_full_spin_with_draw)->ArgName("rows")->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
