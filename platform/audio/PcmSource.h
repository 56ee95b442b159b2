#pragma once

#include <cstdint>
#include <cstddef>

namespace lumi {

// Frames in the audio layer's format that a voice of the mixer reads, by frame number: a
// decoded sound (which may still be growing while it downloads) or a stream's buffer.
// Touched on the main thread only.
class PcmSource {
public:
    virtual ~PcmSource() = default;
    // Up to `max` frames from `frame` on that are there now; `data` points at the first.
    virtual std::size_t read(uint64_t frame, std::size_t max, const float** data) const = 0;
    // No frames beyond frames() will come.
    virtual bool finished() const = 0;
    // The frames there are (all of them once finished).
    virtual uint64_t frames() const = 0;
    // The mixer tells whether a voice had to wait for frames not yet there.
    virtual void setStarved(bool) {}
};

}  // namespace lumi
