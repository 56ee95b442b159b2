#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/SoundTransform.h"
#include "platform/signal/Signal.h"

namespace lumi {

class Mixer;
struct Voice;

// One play of a Sound. "soundComplete" fires from the frame loop when the play ends by itself
// after its last repetition; never after stop(), and never once the channel is gone.
class SoundChannel {
public:
    static constexpr std::string_view SOUND_COMPLETE = "soundComplete";

    SoundChannel(std::weak_ptr<Mixer> mixer, std::shared_ptr<Voice> voice);
    ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    Signal<> soundComplete;

    // Milliseconds into the sound of the next frame to be played.
    double position() const;
    void stop();
    // Applied at once: from the next block the mixer mixes.
    SoundTransform soundTransform() const;
    void setSoundTransform(const SoundTransform& transform);
    bool isPlaying() const;

private:
    std::weak_ptr<Mixer> mixer_;
    std::shared_ptr<Voice> voice_;
};

}  // namespace lumi
