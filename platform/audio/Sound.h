#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/SoundTransform.h"

namespace lumi {

class Mixer;
class Mp3Decoder;
class SoundChannel;
class SoundData;

// A sound decoded to PCM: made at once from a file's bytes (MP3, or AAC in MP4), or fed
// piece by piece as an MP3 download arrives (append, then finish), in which case it can play
// before it is complete: a channel plays what has arrived and waits in silence for the rest.
class Sound : public std::enable_shared_from_this<Sound> {
public:
    // A longer sound is refused, so that absurd data never decode without end.
    static constexpr double MAX_LENGTH_MS = 15 * 60 * 1000;

    // None, with `error` set, when the bytes are not audio.
    static std::shared_ptr<Sound> fromBytes(std::shared_ptr<Mixer> mixer, std::span<const uint8_t> bytes,
                                            std::string* error = nullptr);
    // Interleaved frames already in the layer's format.
    static std::shared_ptr<Sound> fromPcm(std::shared_ptr<Mixer> mixer, std::vector<float> frames);
    // An MP3 sound that is fed as it downloads.
    static std::shared_ptr<Sound> streaming(std::shared_ptr<Mixer> mixer);

    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Decodes the next piece; false (error()) when it cannot be decoded, which ends the sound.
    bool append(std::span<const uint8_t> bytes);
    // No more bytes will come; false when the data held no audio at all.
    bool finish();

    // Milliseconds of sound decoded (the whole length once complete).
    double length() const;
    // Bytes of the encoded file (of what arrived so far while streaming).
    uint64_t bytesTotal() const { return bytes_; }
    bool isComplete() const;
    // A channel is waiting for data that have not arrived yet.
    bool isBuffering() const;
    const std::string& error() const { return error_; }

    // Plays from `startTimeMs` with `loops` repetitions after the first, each from the start
    // time (2147483647: without end). None when there is nothing to play: no frames and none
    // to come, or a start time past the end of a complete sound.
    std::shared_ptr<SoundChannel> play(double startTimeMs = 0, int loops = 0, SoundTransform transform = {});

private:
    explicit Sound(std::shared_ptr<Mixer> mixer);
    bool fail(std::string message);

    std::weak_ptr<Mixer> mixer_;
    std::shared_ptr<SoundData> data_;
    std::unique_ptr<Mp3Decoder> decoder_;
    uint64_t bytes_ = 0;
    std::string error_;
};

}  // namespace lumi
