// The cost of one frame of spinning reels: five reels of three and of four rows, one row of
// padding, every reel "SPINNING" at its top speed, the symbol pool warm (two seconds of frames
// run before measuring), one advanceTime(1/60) and the stage's validation pass per iteration.
// A second case adds the headless painter's walk of the clip container (batching without a
// graphics library), reported apart.
// Heap allocations are counted over the measured frames; in steady state there should be none.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/reflect/AllocationCounter.h"
#include "platform/display/Painter.h"
#include "src/slots/support/DrumReelBed.h"

using namespace lumi;

namespace {

// The tests' drum reel bed, outside a test run.
class FrameCostBed : public lumi::testing::DrumReelBed {
public:
    // `draw`: the measured frames include the painter's walk, so the warm-up does too.
    FrameCostBed(int rows, bool withDraw) : withDraw_(withDraw) {
        makeEngine([](DrumReel&) {}, {0, 0, 0, 0, 0}, machine(5, rows));
        engine->spin();
        step(60);  // every reel started and at top speed
        // 2 s of measured frames: the pool, the validation queue and the painter's buffers hold
        // what they need.
        for (int i = 0; i < 120; ++i) frame();
    }
    void TestBody() override {}

    // One measured frame.
    void frame() {
        advance();
        if (withDraw_) draw();
    }

    // Whether every reel of the active set spins at top speed.
    bool fullSpin() {
        for (int i = 0; i < engine->numReels(); ++i)
            if (reel(i).state != ReelRenderData::REEL_STATE_SPINNING || reel(i).speed != engine->maxSpeed) return false;
        return true;
    }
    // One frame: the reels' motion and lay-out, then the stage's validation pass, which draws
    // the controls that lay-out queued (the symbols entering the window) as a real frame does.
    void advance() {
        engine->advanceTime(FRAME);
        stage->dispatchEventWith(Stage::VALIDATE);
    }
    // The headless painter's walk of the clip container.
    void draw() {
        painter.begin();
        painter.drawObject(*clip);
        benchmark::DoNotOptimize(painter.quadCount());
    }

    Painter painter;

private:
    bool withDraw_;
};

void reportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}

void reels_frame_in_full_spin(benchmark::State& state) {
    FrameCostBed bed(static_cast<int>(state.range(0)), false);
    if (!bed.fullSpin()) {
        state.SkipWithError("the reels are not in full spin");
        return;
    }
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) bed.frame();
    reportAllocations(state, before);
    if (!bed.fullSpin()) state.SkipWithError("the reels left full spin");
}

void reels_frame_in_full_spin_with_draw(benchmark::State& state) {
    FrameCostBed bed(static_cast<int>(state.range(0)), true);
    if (!bed.fullSpin()) {
        state.SkipWithError("the reels are not in full spin");
        return;
    }
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) bed.frame();
    reportAllocations(state, before);
    state.counters["quads"] = static_cast<double>(bed.painter.quadCount());
}

// The measured frames of the callgrind run. scripts/bench collects instructions only inside
// this function (callgrind's --toggle-collect), so the set-up and warm-up stay out.
__attribute__((noinline)) void measuredFrames(FrameCostBed& bed, long frames) {
    for (long i = 0; i < frames; ++i) bed.frame();
}

int runFrames(long frames, int rows, bool draw) {
    FrameCostBed bed(rows, draw);
    if (!bed.fullSpin()) {
        std::fprintf(stderr, "the reels are not in full spin\n");
        return 1;
    }
    const uint64_t before = bench::allocationCount();
    measuredFrames(bed, frames);
    const uint64_t allocations = bench::allocationCount() - before;
    if (!bed.fullSpin()) {
        std::fprintf(stderr, "the reels left full spin\n");
        return 1;
    }
    std::printf("frames %ld rows %d draw %d allocations_per_frame %.3f\n", frames, rows, draw ? 1 : 0,
                static_cast<double>(allocations) / static_cast<double>(frames));
    return 0;
}

}  // namespace

BENCHMARK(reels_frame_in_full_spin)->ArgName("rows")->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(reels_frame_in_full_spin_with_draw)->ArgName("rows")->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// `bench_reels --frames=N [--rows=3|4] [--draw]` runs N measured frames outside Google
// Benchmark's loop and prints the allocations per frame, for a run under callgrind
// (scripts/bench), whose count of instructions is the same from run to run of one build.
int main(int argc, char** argv) {
    long frames = 0;
    int rows = 3;
    bool draw = false;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.rfind("--frames=", 0) == 0) {
            frames = std::strtol(argv[i] + 9, nullptr, 10);
        } else if (arg.rfind("--rows=", 0) == 0) {
            rows = static_cast<int>(std::strtol(argv[i] + 7, nullptr, 10));
        } else if (arg == "--draw") {
            draw = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (frames > 0) return runFrames(frames, rows, draw);
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
