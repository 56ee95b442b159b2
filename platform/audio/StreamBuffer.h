#pragma once

#include <vector>

#include "platform/audio/PcmSource.h"

namespace lumi {

// The decoded frames of a stream that are still to be played: a bounded window that the
// stream fills ahead of playback and drops behind it.
class StreamBuffer : public PcmSource {
public:
    std::size_t read(uint64_t frame, std::size_t max, const float** data) const override;
    bool finished() const override { return finished_; }
    uint64_t frames() const override { return base_ + samples_.size() / 2; }

    // Frames decoded beyond `played`.
    uint64_t ahead(uint64_t played) const { return frames() > played ? frames() - played : 0; }
    std::vector<float>& samples() { return samples_; }
    // Drops the frames before `played`.
    void dropBefore(uint64_t played);
    void finish() { finished_ = true; }
    // Empty again, from frame 0.
    void reset();

private:
    std::vector<float> samples_;
    uint64_t base_ = 0;  // the frame number of samples_[0]
    bool finished_ = false;
};

}  // namespace lumi
