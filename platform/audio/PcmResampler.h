#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SwrContext;

namespace lumi {

// Converts interleaved float PCM of any rate and channel count to the audio layer's format
// (AudioFormat), keeping its own state across calls so that pieces join without clicks.
class PcmResampler {
public:
    PcmResampler() = default;
    ~PcmResampler();
    PcmResampler(const PcmResampler&) = delete;
    PcmResampler& operator=(const PcmResampler&) = delete;

    // Sets the input format; false (with error()) when it cannot be converted.
    bool configure(int rate, int channels);
    // Appends the converted frames of `frames` input frames to `out`.
    bool convert(const float* in, std::size_t frames, std::vector<float>& out);
    // Appends what the converter still holds at the end of the input.
    void flush(std::vector<float>& out);
    const std::string& error() const { return error_; }

private:
    SwrContext* swr_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    std::string error_;
};

}  // namespace lumi
