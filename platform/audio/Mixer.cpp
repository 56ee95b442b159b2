/*
 * Turns the list of playing voices into one stereo signal and tells an owner when its voice has
 * been heard to the end, not merely mixed. A voice stays in voices_ while it has frames to give,
 * then moves to ended_ with the output frame at which it finished, and leaves once the backend has
 * played that far. No list is being walked when update calls out, so a callback may call play,
 * stop or defer.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFormat.h"
#include "platform/device/MasterVolume.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"

namespace lumi {

Mixer::Mixer(std::unique_ptr<IAudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) throw Error("a mixer needs a backend", 0, "ArgumentError");
    block_.resize(BLOCK_FRAMES * AudioFormat::CHANNELS);
}

Mixer::~Mixer() = default;

void Mixer::setMasterVolume(double volume) {
    // std::clamp lets NaN through, and it would then spread to every mixed sample.
    if (std::isnan(volume)) return;
    master_ = std::clamp(volume, 0.0, 1.0);
}

void Mixer::followMasterVolume(MasterVolume& volume, const std::shared_ptr<Mixer>& mixer) {
    mixer->setMasterVolume(volume.volume());
    // A weak pointer, so that the volume's listener neither keeps the mixer alive nor reaches it
    // after it is gone.
    std::weak_ptr<Mixer> weak = mixer;
    volume.setOnChange([weak](double v) {
        if (auto m = weak.lock()) m->setMasterVolume(v);
    });
}

std::shared_ptr<Voice> Mixer::play(std::shared_ptr<PcmSource> source, uint64_t start, int loops, SoundTransform transform,
                                   std::function<void()> onEnd) {
    auto voice = std::make_shared<Voice>();
    voice->source = std::move(source);
    voice->start = voice->position = start;
    voice->loops = std::max(loops, 0);
    voice->transform = transform;
    voice->onEnd = std::move(onEnd);
    voices_.push_back(voice);
    return voice;
}

// The voice may already have left voices_ and be waiting in ended_; the stopped flag and the
// cleared onEnd keep its notice from being sent there too.
void Mixer::stop(const std::shared_ptr<Voice>& voice) {
    if (!voice) return;
    voice->stopped = true;
    voice->onEnd = nullptr;
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void Mixer::defer(std::function<void()> work) {
    if (work) deferred_.push_back(std::move(work));
}

void Mixer::mixVoice(Voice& voice, float* out, std::size_t frames) {
    const auto left = static_cast<float>(master_ * voice.transform.leftGain());
    const auto right = static_cast<float>(master_ * voice.transform.rightGain());
    std::size_t done = 0;
    bool starved = false;
    while (done < frames) {
        const float* data = nullptr;
        const std::size_t n = voice.source->read(voice.position, frames - done, &data);
        if (n == 0) {
            if (!voice.source->finished()) {
                starved = true;  // silence while the data are on their way
                break;
            }
            // The end of one play: again from the start, or the end of the voice.
            const bool more = voice.loops == Voice::ENDLESS || voice.loops > 0;
            // A voice whose start lies at or past the end gives no frames, so looping it endlessly
            // would never leave this loop. With 100 frames, start 0 and one repetition, a block of
            // 256 gets 100 frames, then 100 more, and its last 56 stay silent.
            if (!more || voice.start >= voice.source->frames()) {
                voice.ended = true;
                break;
            }
            if (voice.loops != Voice::ENDLESS) --voice.loops;
            voice.position = voice.start;
            continue;
        }
        float* target = out + done * AudioFormat::CHANNELS;
        for (std::size_t i = 0; i < n; ++i) {
            target[2 * i] += data[2 * i] * left;
            target[2 * i + 1] += data[2 * i + 1] * right;
        }
        voice.position += n;
        done += n;
    }
    voice.source->setStarved(starved);
    // A voice that has played its last frame ends now, not at the next mix.
    if (!voice.ended && done == frames && voice.source->finished() && voice.position >= voice.source->frames() &&
        voice.loops == 0) {
        // Without this, a source of 256 frames that exactly fills the first block would be found
        // empty only in the second, and its end would be noted at frame 512 instead of 256.
        voice.ended = true;
    }
}

void Mixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * AudioFormat::CHANNELS, 0.0f);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const std::shared_ptr<Voice> voice = voices_[i];
        mixVoice(*voice, out, frames);
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if ((*it)->ended) {
            // mixed_ still excludes this block, so the end is set to the block's last edge: with
            // 512 frames mixed before and a block of 256, it is 768.
            ended_.push_back({*it, mixed_ + frames});
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    mixed_ += frames;
}

void Mixer::update(double seconds) {
    // A callback may release the last outside reference to the mixer; this one keeps it alive
    // until update returns.
    const auto keep = shared_from_this();
    std::vector<std::function<void()>> due;
    // Swapped out first, so work that defers more work queues it for the next update instead of
    // growing the list being walked.
    due.swap(deferred_);
    for (auto& work : due) UncaughtErrors::runGuarded(work);
    beforeMix.dispatch();
    std::size_t wanted = backend_->framesWanted(seconds);
    while (wanted > 0) {
        const std::size_t n = std::min(wanted, BLOCK_FRAMES);
        mix(block_.data(), n);
        // Clamped only after all voices are summed; mix itself leaves sums beyond the range as
        // they are.
        for (std::size_t i = 0; i < n * AudioFormat::CHANNELS; ++i) block_[i] = std::clamp(block_[i], -1.0f, 1.0f);
        backend_->write(block_.data(), n);
        wanted -= n;
    }
    const uint64_t played = backend_->framesPlayed();
    std::vector<Ended> notices;
    for (auto it = ended_.begin(); it != ended_.end();) {
        if (it->playedAt <= played) {
            notices.push_back(std::move(*it));
            it = ended_.erase(it);
        } else {
            ++it;
        }
    }
    for (Ended& e : notices) {
        // Checked at the moment of sending, because an earlier notice in this same loop may have
        // stopped this voice.
        if (e.voice->stopped || !e.voice->onEnd) continue;
        std::function<void()> onEnd = std::move(e.voice->onEnd);
        e.voice->onEnd = nullptr;
        UncaughtErrors::runGuarded(onEnd);
    }
}

}  // namespace lumi
