/*
 * Acts as a handle on a voice shared with the mixer: position, transform and state are read or set
 * directly on the Voice, and only stop() goes through the mixer.
 */
#include "platform/audio/SoundChannel.h"

#include "platform/audio/AudioFormat.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Voice.h"

namespace lumi {

SoundChannel::SoundChannel(std::weak_ptr<Mixer> mixer, std::shared_ptr<Voice> voice)
    : mixer_(std::move(mixer)), voice_(std::move(voice)) {}

SoundChannel::~SoundChannel() = default;

double SoundChannel::position() const { return AudioFormat::framesToMs(voice_->position); }

void SoundChannel::stop() {
    if (auto mixer = mixer_.lock()) {
        mixer->stop(voice_);
    } else {
        // With the mixer gone, the voice is marked here, and dropping the notice releases what it
        // captured.
        voice_->stopped = true;
        voice_->onEnd = nullptr;
    }
}

SoundTransform SoundChannel::soundTransform() const { return voice_->transform; }

void SoundChannel::setSoundTransform(const SoundTransform& transform) { voice_->transform = transform; }

bool SoundChannel::isPlaying() const { return !voice_->stopped && !voice_->ended; }

}  // namespace lumi
