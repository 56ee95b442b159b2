#pragma once

#include <cstdint>
#include <random>

#include "platform/random/IRandomSource.h"

namespace lumi {

// The uniform source over a 64-bit Mersenne Twister. The engine's output is fixed by the C++
// standard for a given seed and the conversion to [0, 1) is ours, so a seed gives the same
// numbers on every platform and library (a standard distribution would not).
class SeededRandomSource : public IRandomSource {
public:
    explicit SeededRandomSource(uint64_t seed) : engine_(seed) {}
    // Seeded from the system's entropy: differs from run to run.
    static SeededRandomSource fromEntropy();

    double next() override { return toUnitInterval(engine_()); }

    // The top 53 bits of a word as a fraction: every double it gives is exact and below 1.
    static double toUnitInterval(uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

}  // namespace lumi
