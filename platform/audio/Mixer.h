#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/IAudioBackend.h"
#include "platform/audio/Voice.h"
#include "platform/signal/Signal.h"

namespace lumi {

class MasterVolume;

// Mixes any number of voices into the backend on the main thread, once a frame (update), in
// blocks of BLOCK_FRAMES: a transform changed between blocks applies from the next one. The
// master volume (0 to 1) scales everything. The backend's device thread, if it has one, only
// reads what was mixed here. Every notice (a voice's end, deferred work of the streams) runs
// from update, on the frame loop.
class Mixer : public std::enable_shared_from_this<Mixer> {
public:
    static constexpr std::size_t BLOCK_FRAMES = 256;

    explicit Mixer(std::unique_ptr<IAudioBackend> backend);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    double masterVolume() const { return master_; }
    // Clamped to [0, 1]; not a number leaves it unchanged.
    void setMasterVolume(double volume);
    // The device's master volume drives this mixer from now on (and sets it now).
    static void followMasterVolume(MasterVolume& volume, const std::shared_ptr<Mixer>& mixer);

    // Plays `source` from `start` with `loops` repetitions after the first (Voice::ENDLESS: for
    // ever). The handle is the owner's; the mixer drops the voice when it ends or is stopped.
    std::shared_ptr<Voice> play(std::shared_ptr<PcmSource> source, uint64_t start, int loops, SoundTransform transform,
                                std::function<void()> onEnd);
    void stop(const std::shared_ptr<Voice>& voice);

    // One frame of `seconds`: deferred work, beforeMix, mixing what the backend wants, then the
    // end notices of the voices whose last frame has been played.
    void update(double seconds);
    // Runs `work` at the next update.
    void defer(std::function<void()> work);
    // Before every mix (streams decode ahead here).
    Signal<> beforeMix;

    // Mixes `frames` frames of every voice into `out` (interleaved, overwritten); what update
    // does for each block. Public for the benchmark.
    void mix(float* out, std::size_t frames);

    std::size_t activeVoices() const { return voices_.size(); }
    IAudioBackend& backend() { return *backend_; }

private:
    struct Ended {
        std::shared_ptr<Voice> voice;
        uint64_t playedAt;  // the output frame at which it ended
    };
    void mixVoice(Voice& voice, float* out, std::size_t frames);

    std::unique_ptr<IAudioBackend> backend_;
    double master_ = 1;
    std::vector<std::shared_ptr<Voice>> voices_;
    std::vector<Ended> ended_;
    std::vector<std::function<void()>> deferred_;
    std::vector<float> block_;
    uint64_t mixed_ = 0;  // output frames mixed so far
};

}  // namespace lumi
