#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/SoundTransform.h"
#include "resources/resources/BaseResource.h"

namespace lumi {

class Mixer;
class Sound;
class SoundChannel;

// A sound: an MP3 sound loader that does not play by itself, whose ready-to-play event (not the
// end of the download) completes the load, so the sound plays while the rest streams in and
// the loader stays until the download ends. Bytes served from a data bundle are decoded as MP3
// from their first byte; content that is neither a sound nor bytes loads without a sound.
class SoundResource : public BaseResource {
public:
    using BaseResource::BaseResource;

    // Every byte decoded as MP3; none when they hold no sound.
    static std::shared_ptr<Sound> decodeMp3(const std::shared_ptr<Mixer>& mixer, std::span<const uint8_t> bytes);

    // None until loaded, after disposal, and when the content was no sound.
    const std::shared_ptr<Sound>& sound() const { return sound_; }
    // Plays from the start time with the loops and transform; none without a sound.
    std::shared_ptr<SoundChannel> playSound(double startTimeMs = 0, int loops = 0, SoundTransform transform = {});

    void dispose() override;
    // The sound's encoded bytes; 0 without one.
    uint64_t debugMemUsage() const override;
    std::string typeName() const override { return "SoundResource"; }

protected:
    std::shared_ptr<LoaderItem> initLoader() override;
    void connectLoader(LoaderItem& loader) override;
    bool onFail(const LoadFailure& failure) override;
    void initContent(const ResourceContent::List& content) override;

private:
    std::shared_ptr<Sound> sound_;
};

}  // namespace lumi
