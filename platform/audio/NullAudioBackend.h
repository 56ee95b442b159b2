#pragma once

#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace lumi {

// The scripted backend of tests: no device and no thread. Time moves only with the frames the
// test runs: a frame of s seconds mixes s × 44100 frames (fractions carried to the next), and
// they count as played at once, so positions, ends and notices are exact and repeatable. The
// output of the last frame can be read back.
class NullAudioBackend : public IAudioBackend {
public:
    std::size_t framesWanted(double seconds) override;
    void write(const float* interleaved, std::size_t frames) override;
    uint64_t framesPlayed() const override { return played_; }

    // Every sample written during the last frame (a frame ends at the next framesWanted).
    const std::vector<float>& lastOutput() const { return last_; }

private:
    double carry_ = 0;
    uint64_t played_ = 0;
    std::vector<float> last_;
};

}  // namespace lumi
