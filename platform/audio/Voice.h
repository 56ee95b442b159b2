#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/PcmSource.h"
#include "platform/audio/SoundTransform.h"

namespace lumi {

// One sound the mixer is playing: where it reads, how often it repeats, and its transform.
// Owned by the mixer while it plays; its owner (a channel, a stream) keeps a handle to stop it
// or read its position. Main thread only.
struct Voice {
    static constexpr int ENDLESS = 2147483647;

    std::shared_ptr<PcmSource> source;
    uint64_t start = 0;     // the frame each repetition starts from
    uint64_t position = 0;  // the next frame to mix
    int loops = 0;          // repetitions after the first play still to come; ENDLESS: for ever
    SoundTransform transform;
    bool stopped = false;   // by its owner: no notice ever after
    bool ended = false;     // played out by itself
    std::function<void()> onEnd;  // the end notice, run from Mixer::update on the frame loop
};

}  // namespace lumi
