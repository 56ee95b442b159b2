/*
 * Passes downloaded bytes into a streaming Sound: receivedPiece() appends them as they come and
 * received() finishes the sound. Either can announce readiness, and ready_ limits that to once
 * until resetContent() clears it.
 */
#include "platform/audio/SoundLoader.h"

#include "platform/audio/Sound.h"

namespace lumi {

SoundLoader::SoundLoader(std::shared_ptr<LoaderContext> context, std::shared_ptr<Mixer> mixer, std::string url)
    : Loader(std::move(context), std::move(url)), mixer_(std::move(mixer)) {}

void SoundLoader::resetContent() {
    // A holder of the sound keeps what has arrived, which then ends where the data stop.
    if (sound_ && !sound_->isComplete()) sound_->finish();
    sound_.reset();
    ready_ = false;
}

void SoundLoader::announceReady() {
    if (ready_) return;
    ready_ = true;
    readyToPlay.dispatch();
}

void SoundLoader::receivedPiece(std::span<const uint8_t> piece) {
    if (!sound_) sound_ = Sound::streaming(mixer_);
    if (!sound_->append(piece)) {
        const std::string why = sound_->error();
        fail(FailureKind::Io, {LoaderError::DECODE_FAILED, why});
        return;
    }
    if (sound_->length() >= READY_TO_PLAY_MS) announceReady();
}

void SoundLoader::received(std::vector<uint8_t>) {
    const uint64_t attempt = this->attempt();
    // If no piece came, an empty sound is made so that finish() decides the outcome.
    if (!sound_) sound_ = Sound::streaming(mixer_);
    if (!sound_->finish()) {
        const std::string why = sound_->error();
        fail(FailureKind::Io, {LoaderError::DECODE_FAILED, why});
        return;
    }
    announceReady();
    // A readyToPlay listener may have closed or restarted the loader, and an attempt that is no
    // longer current must not succeed.
    if (!current(attempt)) return;
    succeed();
}

}  // namespace lumi
