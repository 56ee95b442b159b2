#pragma once

#include <vector>

#include "platform/audio/PcmSource.h"

namespace lumi {

// The decoded frames of a Sound, growing while it downloads; the voices of its channels read
// them by frame number.
class SoundData : public PcmSource {
public:
    std::size_t read(uint64_t frame, std::size_t max, const float** data) const override;
    bool finished() const override { return finished_; }
    uint64_t frames() const override { return samples_.size() / 2; }
    void setStarved(bool starved) override { starved_ = starved; }

    std::vector<float>& samples() { return samples_; }
    void finish() { finished_ = true; }
    bool starved() const { return starved_; }

private:
    std::vector<float> samples_;
    bool finished_ = false;
    bool starved_ = false;
};

}  // namespace lumi
