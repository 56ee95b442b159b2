/*
 * Plays the audio of a fetched MP4 file through the mixer. A play goes from the loader to fetched,
 * which opens the decoder, and then to startVoice, whose voice reads a buffer that refill tops up
 * before each mix. Each close raises generation_, and the load, error and end callbacks compare it
 * with the value they captured, so late news of an earlier play is dropped.
 */
#include "platform/audio/AudioStream.h"

#include "platform/audio/AudioFormat.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Mp4AudioDecoder.h"
#include "platform/audio/StreamBuffer.h"
#include "platform/audio/StreamConnection.h"
#include "platform/audio/Voice.h"
#include "platform/error/Error.h"
#include "platform/loading/BinaryLoader.h"

namespace lumi {

AudioStream::AudioStream(std::shared_ptr<StreamConnection> connection)
    : connection_(std::move(connection)), buffer_(std::make_shared<StreamBuffer>()) {
    if (!connection_) throw Error("a stream needs its connection", 0, "ArgumentError");
}

AudioStream::~AudioStream() {
    // The callbacks hold only weak pointers, so none of them can lock this object once its
    // destruction has begun.
    refillHook_.disconnect();
    if (loader_) loader_->close();
    stopVoice();
}

void AudioStream::stopVoice() {
    if (!voice_) return;
    connection_->mixer()->stop(voice_);
    voice_.reset();
}

void AudioStream::play(std::string url) {
    close();
    // Must be read after close, which has just raised it; an earlier value would make every
    // callback of this play look stale.
    const uint64_t generation = generation_;
    if (!connection_->loaders()) {
        std::weak_ptr<AudioStream> weak = weak_from_this();
        // The failure is handed to the mixer to report instead of being dispatched from inside
        // play, and is dropped if another play or close comes first.
        connection_->mixer()->defer([weak, generation] {
            auto self = weak.lock();
            if (self && self->generation_ == generation) self->failed("no loaders to fetch the stream with");
        });
        return;
    }
    loader_ = std::make_shared<BinaryLoader>(connection_->loaders(), std::move(url));
    std::weak_ptr<AudioStream> weak = weak_from_this();
    loader_->complete.add([weak, generation] {
        auto self = weak.lock();
        if (self && self->generation_ == generation) self->fetched(generation);
    });
    const auto onError = [weak, generation](const LoaderError& e) {
        auto self = weak.lock();
        if (self && self->generation_ == generation) self->failed(e.text);
    };
    loader_->ioError.add(onError);
    loader_->securityError.add(onError);
    loader_->load();
}

void AudioStream::failed(const std::string& why) {
    // A listener may release the last outside reference, so the object holds itself until the
    // dispatch returns.
    const auto keep = shared_from_this();
    close();  // the notice below is the last of this play
    notFound.dispatch(why);
}

void AudioStream::fetched(uint64_t generation) {
    const auto keep = shared_from_this();
    std::shared_ptr<const ByteArray> bytes = loader_->bytes();
    loader_.reset();
    // Shares ownership of the whole ByteArray while pointing at the vector inside it, so the file
    // is not copied and outlives the loader. Missing bytes give a null pointer, reported below as
    // "no data".
    std::shared_ptr<const std::vector<uint8_t>> file(bytes, bytes ? &bytes->bytes : nullptr);
    std::string why;
    decoder_ = file ? Mp4AudioDecoder::open(file, &why) : nullptr;
    if (!decoder_) {
        failed(why.empty() ? "no data" : why);
        return;
    }
    StreamMetadata meta;
    meta.durationMs = static_cast<double>(decoder_->declaredDurationMs());
    meta.tags = decoder_->tags();
    metadata.dispatch(meta);
    // A metadata listener may have called play or close, which has already reset the decoder.
    if (generation != generation_) return;
    std::weak_ptr<AudioStream> weak = weak_from_this();
    refillHook_ = connection_->mixer()->beforeMix.add(keep, [weak] {
        if (auto self = weak.lock()) self->refill();
    });
    startVoice();
}

// The order matters: the old voice stops before the buffer is cleared, and the new voice exists
// before refill, which does nothing without one.
void AudioStream::startVoice() {
    stopVoice();
    buffer_->reset();
    const uint64_t generation = generation_;
    std::weak_ptr<AudioStream> weak = weak_from_this();
    voice_ = connection_->mixer()->play(buffer_, 0, 0, transform_, [weak, generation] {
        if (auto self = weak.lock()) self->ended(generation);
    });
    refill();
}

void AudioStream::refill() {
    if (!decoder_ || !voice_) return;
    const uint64_t played = voice_->position;
    // Samples already played are discarded, so the buffer does not grow with the length of the
    // file.
    buffer_->dropBefore(played);
    while (buffer_->ahead(played) < DECODE_AHEAD_FRAMES && !decoder_->atEnd()) {
        if (!decoder_->decode(DECODE_CHUNK_FRAMES, buffer_->samples())) {
            failed(decoder_->error());
            // The failure has closed the stream and reset the decoder, so the loop must not go on.
            return;
        }
    }
    if (decoder_->atEnd()) buffer_->finish();
}

// A listener of playbackStopped can loop the sound by calling seek. That keeps the generation but
// sets seekedInStop_, so playbackComplete is withheld; a play or close in the listener withholds
// it through the generation instead.
void AudioStream::ended(uint64_t generation) {
    if (generation != generation_) return;
    const auto keep = shared_from_this();
    voice_.reset();
    inStopped_ = true;
    seekedInStop_ = false;
    playbackStopped.dispatch();
    inStopped_ = false;
    if (generation != generation_ || seekedInStop_) return;
    playbackComplete.dispatch();
}

// The position is ignored: any seek rewinds to the beginning and starts a new voice. Without a
// decoder, as before the file has arrived, it does nothing.
void AudioStream::seek(double) {
    if (!decoder_) return;
    if (inStopped_) seekedInStop_ = true;
    if (!decoder_->rewind()) {
        failed(decoder_->error());
        return;
    }
    startVoice();
}

void AudioStream::close() {
    // Raised first, so callbacks still pending from the old play are stale before anything is torn
    // down.
    ++generation_;
    refillHook_.disconnect();
    if (loader_) {
        loader_->close();
        loader_.reset();
    }
    stopVoice();
    decoder_.reset();
    buffer_->reset();
}

void AudioStream::setSoundTransform(const SoundTransform& transform) {
    // Kept for voices started later, since each new voice is given this copy.
    transform_ = transform;
    if (voice_) voice_->transform = transform;
}

// Counted from the voice's start, so a seek returns it to 0; 22050 frames played read as 500 ms.
double AudioStream::time() const { return voice_ ? AudioFormat::framesToMs(voice_->position) : 0; }

double AudioStream::bufferedMs() const {
    return voice_ ? AudioFormat::framesToMs(buffer_->ahead(voice_->position)) : 0;
}

// voice_ can still be held after the voice has ended or been stopped, so its flags are tested too.
bool AudioStream::isPlaying() const { return voice_ && !voice_->ended && !voice_->stopped; }

}  // namespace lumi
