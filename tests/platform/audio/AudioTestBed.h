#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/Sound.h"

namespace lumi::testing {

inline std::vector<uint8_t> audioFixture(const std::string& name) {
    std::ifstream in(std::string(LUMI_SOURCE_DIR) + "/tests/platform/audio/fixtures/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `ms` of constant samples, the same on both sides.
inline std::vector<float> constantPcm(double ms, float value) {
    return std::vector<float>(static_cast<std::size_t>(ms * 44.1) * 2, value);
}

// A mixer on the scripted null backend; time moves only by frames run here.
struct AudioTestBed {
    AudioTestBed() {
        auto owned = std::make_unique<NullAudioBackend>();
        backend = owned.get();
        mixer = std::make_shared<Mixer>(std::move(owned));
    }
    // Frames of `frameMs` until `ms` have passed.
    void run(double ms, double frameMs = 100) {
        for (double t = 0; t < ms - 1e-9; t += frameMs) mixer->update(frameMs / 1000.0);
    }
    std::shared_ptr<Sound> pcm(double ms, float value = 0.5f) { return Sound::fromPcm(mixer, constantPcm(ms, value)); }

    NullAudioBackend* backend = nullptr;
    std::shared_ptr<Mixer> mixer;
};

}  // namespace lumi::testing
