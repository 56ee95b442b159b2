#pragma once

#include <memory>

#include "platform/loading/Loader.h"

namespace lumi {

class Mixer;
class Sound;

// Loads an MP3 file into a Sound without playing it, decoding while the bytes arrive.
// "ready to play" fires once READY_TO_PLAY_MS of sound is decoded (or, for a shorter file,
// when it has all arrived), before "complete", which fires when the download ends; each fires
// once. A channel started before the end plays what has arrived and goes on as the rest comes
// in. close() stops the download; the sound keeps what it has and ends there.
class SoundLoader : public Loader {
public:
    static constexpr double READY_TO_PLAY_MS = 200;

    SoundLoader(std::shared_ptr<LoaderContext> context, std::shared_ptr<Mixer> mixer, std::string url);

    LoaderSignal<> readyToPlay;

    std::shared_ptr<Sound> sound() const { return sound_; }
    LoaderContent content() const override { return sound_ ? LoaderContent(sound_) : LoaderContent(); }

protected:
    void receivedPiece(std::span<const uint8_t> piece) override;
    void received(std::vector<uint8_t> body) override;
    void resetContent() override;

private:
    void announceReady();

    std::shared_ptr<Mixer> mixer_;
    std::shared_ptr<Sound> sound_;
    bool ready_ = false;
};

}  // namespace lumi
