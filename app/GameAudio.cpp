/*
 * Chooses an audio backend, builds the mixer on it and advances that mixer once a frame after
 * attach. A device is tried only for an unmuted window; without one the null backend steps in, so
 * the mixer is always built on a backend.
 */
#include "app/GameAudio.h"

#include <cstdio>

#include "platform/app/Application.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"

namespace lumi {

GameAudio::GameAudio(Settings settings) {
    std::unique_ptr<IAudioBackend> backend;
    if (settings.windowed && !settings.mute) {
        std::string error;
        backend = settings.openDevice ? settings.openDevice(&error) : SdlAudioBackend::open(&error);
        if (!backend) {
            const std::string line = "lumivane: " + (error.empty() ? std::string("no audio output") : error) +
                                     "; playing without sound";
            if (settings.report) {
                settings.report(line);
            } else {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
        }
    }
    // Read before the null backend fills the gap, since afterwards the pointer is set either way.
    onDevice_ = backend != nullptr;
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    mixer_ = std::make_shared<Mixer>(std::move(backend));
    Mixer::followMasterVolume(masterVolume_, mixer_);
}

GameAudio::~GameAudio() {
    step_.disconnect();
    masterVolume_.setOnChange({});
}

void GameAudio::attach(Application& app) {
    // Attaching again replaces the earlier step, so the mixer is not advanced twice a frame.
    step_.disconnect();
    step_ = app.addFrameStep(FramePhase::Tweens, "audio", [mixer = mixer_](double seconds) { mixer->update(seconds); });
}

}  // namespace lumi
