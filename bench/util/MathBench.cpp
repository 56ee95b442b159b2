// The game's quick sine and its generator beside what a C++ programmer would reach for:
// std::sin and std::mt19937 with a standard distribution.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "core/util/MathUtil.h"
#include "core/util/XORShift.h"

namespace {

void BM_FastSin(benchmark::State& state) {
    double angle = -3.0, sum = 0;
    for (auto _ : state) {
        sum += lumi::MathUtil::fastSin(angle);
        // Sweeps from -3 to just past 3 in steps of 0.001, about 6000 calls, then starts over, so
        // the argument changes on every call. BM_StdSin walks the same angles, which keeps the two
        // comparable.
        angle = angle > 3.0 ? -3.0 : angle + 0.001;
    }
    // Uses the sum, so the compiler cannot drop the calls that feed it.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_FastSin);

void BM_StdSin(benchmark::State& state) {
    double angle = -3.0, sum = 0;
    for (auto _ : state) {
        sum += std::sin(angle);
        angle = angle > 3.0 ? -3.0 : angle + 0.001;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_StdSin);

void BM_XORShiftNormalised(benchmark::State& state) {
    // Fixed seeds, set outside the timed loop, make each run draw the same sequence.
    lumi::XORShift::seed(123456789, 362436069, 521288629, 88675123);
    double sum = 0;
    for (auto _ : state) sum += lumi::XORShift::generate(true);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_XORShiftNormalised);

void BM_Mt19937Uniform(benchmark::State& state) {
    std::mt19937 engine(5489);
    // Draws doubles from 0 up to but not including 1.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double sum = 0;
    for (auto _ : state) sum += unit(engine);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Mt19937Uniform);

}  // namespace

BENCHMARK_MAIN();
