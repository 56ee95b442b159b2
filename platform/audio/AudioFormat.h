#pragma once

#include <cstdint>

namespace lumi {

// The one PCM format of the audio layer: 44.1 kHz, two channels, 32-bit float samples
// interleaved left, right. Every decoder converts to it; the mixer and the backends speak it.
struct AudioFormat {
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;

    static constexpr double framesToMs(uint64_t frames) { return static_cast<double>(frames) * 1000.0 / SAMPLE_RATE; }
    static constexpr uint64_t msToFrames(double ms) {
        return ms <= 0 ? 0 : static_cast<uint64_t>(ms * SAMPLE_RATE / 1000.0 + 0.5);
    }
};

}  // namespace lumi
