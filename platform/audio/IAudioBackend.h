#pragma once

#include <cstddef>
#include <cstdint>

namespace lumi {

// Where the mixer's output goes: a sound device, or nothing (the scripted null backend of
// tests). The mixer asks each frame how much to mix, writes it, and reads how much has been
// played, to time its end notices.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // How many frames to mix now, in a frame of `seconds`.
    virtual std::size_t framesWanted(double seconds) = 0;
    // Interleaved frames in the audio layer's format, already clamped to [-1, 1].
    virtual void write(const float* interleaved, std::size_t frames) = 0;
    // Frames the output has played so far.
    virtual uint64_t framesPlayed() const = 0;
};

}  // namespace lumi
