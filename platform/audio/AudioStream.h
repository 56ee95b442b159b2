#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/SoundTransform.h"
#include "platform/event/Connection.h"
#include "platform/signal/Signal.h"

namespace lumi {

class BinaryLoader;
class Mp4AudioDecoder;
class StreamBuffer;
class StreamConnection;
struct Voice;

// What a stream's file says of itself; may be empty.
struct StreamMetadata {
    double durationMs = 0;
    std::vector<std::pair<std::string, std::string>> tags;
};

// Plays the AAC track of an MP4 file (".m4a") from an on-device location or an https address,
// fetched whole through the loader library (an MP4 may keep its index at its end) and decoded
// ahead of playback chunk by chunk into a bounded buffer, never the whole track at once.
//
// Notices, each from the frame loop: metadata once the file is open; "playback stopped" when
// the media has played to its end, then "playback complete" unless a listener of "stopped"
// seeked back to the start (the stream then plays on); "not found" when the file cannot be
// fetched or decoded. None after close(), or once the stream is gone. Time-outs of a file
// that never arrives are the caller's: close() ends it cleanly.
class AudioStream : public std::enable_shared_from_this<AudioStream> {
public:
    static constexpr uint64_t DECODE_AHEAD_FRAMES = 44100;  // one second
    static constexpr std::size_t DECODE_CHUNK_FRAMES = 4096;

    explicit AudioStream(std::shared_ptr<StreamConnection> connection);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    Signal<const StreamMetadata&> metadata;
    Signal<> playbackStopped;
    Signal<> playbackComplete;
    Signal<const std::string&> notFound;  // carries why

    void play(std::string url);
    // Back to the start of the media; the stream plays on from there. Streams seek only to 0.
    void seek(double ms);
    void close();

    SoundTransform soundTransform() const { return transform_; }
    // Applied at once, from the next mixed block.
    void setSoundTransform(const SoundTransform& transform);
    // Milliseconds of the media played.
    double time() const;
    bool isPlaying() const;
    // Milliseconds decoded ahead of playback.
    double bufferedMs() const;

private:
    void fetched(uint64_t generation);
    void failed(const std::string& why);
    void refill();
    void startVoice();
    void ended(uint64_t generation);
    void stopVoice();

    std::shared_ptr<StreamConnection> connection_;
    std::shared_ptr<BinaryLoader> loader_;
    std::unique_ptr<Mp4AudioDecoder> decoder_;
    std::shared_ptr<StreamBuffer> buffer_;
    std::shared_ptr<Voice> voice_;
    SoundTransform transform_;
    Connection refillHook_;
    uint64_t generation_ = 0;
    bool inStopped_ = false;
    bool seekedInStop_ = false;
};

}  // namespace lumi
