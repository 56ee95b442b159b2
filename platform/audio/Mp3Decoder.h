#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/PcmResampler.h"

struct mpg123_handle_struct;

namespace lumi {

// Decodes MP3 bytes as they arrive (libmpg123 in feed mode) into the audio layer's format.
// Input goes in in pieces of at most MAX_FEED bytes and output comes out frame by frame, so
// no call holds more than one piece and its frames, whatever the data claim.
class Mp3Decoder {
public:
    static constexpr std::size_t MAX_FEED = 16 * 1024;

    Mp3Decoder();
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // Decodes what `bytes` complete and appends the frames to `out`; false on an error that
    // ends the stream (error() says what).
    bool feed(std::span<const uint8_t> bytes, std::vector<float>& out);
    // The input has ended: appends the last frames; false when the data held no MP3 audio.
    bool finish(std::vector<float>& out);

    uint64_t framesDecoded() const { return frames_; }
    const std::string& error() const { return error_; }

private:
    bool drain(std::vector<float>& out);
    bool fail(std::string message);

    mpg123_handle_struct* handle_ = nullptr;
    PcmResampler resampler_;
    int channels_ = 0;
    uint64_t frames_ = 0;
    std::string error_;
    bool failed_ = false;
};

}  // namespace lumi
