#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/PcmResampler.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;

namespace lumi {

// Decodes the AAC track of an MP4 file (".m4a") held whole in memory: an MP4 may keep its
// index at its end, so the file is read as a whole, but it is decoded a piece at a time into
// the audio layer's format (libavformat, libavcodec, libswresample). Only the MP4 demuxer
// and the AAC decoder are used, whatever the bytes claim to be.
class Mp4AudioDecoder {
public:
    // None, with `error` set, when the bytes are not an MP4 file with an AAC track.
    static std::unique_ptr<Mp4AudioDecoder> open(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string* error);
    ~Mp4AudioDecoder();
    Mp4AudioDecoder(const Mp4AudioDecoder&) = delete;
    Mp4AudioDecoder& operator=(const Mp4AudioDecoder&) = delete;

    // Appends at least `frames` frames (fewer at the end) to `out`; false on an error
    // (error()). atEnd() tells when the track has been decoded to its end.
    bool decode(std::size_t frames, std::vector<float>& out);
    bool atEnd() const { return atEnd_; }
    // Back to the first frame.
    bool rewind();
    // What the file says of itself: its duration in ms (0 when it does not say) and tags.
    int64_t declaredDurationMs() const { return durationMs_; }
    const std::vector<std::pair<std::string, std::string>>& tags() const { return tags_; }
    const std::string& error() const { return error_; }

private:
    Mp4AudioDecoder() = default;
    bool fail(std::string message);
    bool receiveFrames(std::vector<float>& out, std::size_t& produced);

    struct Input {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        int64_t position = 0;
    };
    static int readPacket(void* opaque, uint8_t* buffer, int size);
    static int64_t seek(void* opaque, int64_t offset, int whence);

    Input input_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    int stream_ = -1;
    PcmResampler resampler_;
    std::vector<float> interleaved_;
    int64_t durationMs_ = 0;
    std::vector<std::pair<std::string, std::string>> tags_;
    bool draining_ = false;
    bool atEnd_ = false;
    std::string error_;
};

}  // namespace lumi
