/*
 * Turns frame times into whole sample counts and records what is written, counting it as played
 * immediately.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFormat.h"

namespace lumi {

std::size_t NullAudioBackend::framesWanted(double seconds) {
    last_.clear();
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    const double exact = seconds * AudioFormat::SAMPLE_RATE + carry_;
    // At 0.0125 s a frame wants 551.25 samples: three calls give 551, the fourth 552. The tiny
    // addition keeps rounding errors from losing a sample.
    const double whole = std::floor(exact + 1e-9);
    carry_ = std::max(0.0, exact - whole);
    return static_cast<std::size_t>(whole);
}

void NullAudioBackend::write(const float* interleaved, std::size_t frames) {
    last_.insert(last_.end(), interleaved, interleaved + frames * AudioFormat::CHANNELS);
    played_ += frames;
}

}  // namespace lumi
