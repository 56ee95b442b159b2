// A sound document of any shape read into a sound manager, then every id, collection and
// priority of it played, paused, resumed and stopped, with delayed starts and ends run on: nothing
// crashes or hangs, a collection answers only with one of its members' ids, and the manager
// holds nothing once every effect is stopped.
//
// Input: JSON text (a "Sounds" resource).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/schedule/BaseProcessManager.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/Sound.h"
#include "platform/clock/FrameClock.h"
#include "platform/json/JsonReader.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SeededRandomSource.h"
#include "platform/tween/TweenClock.h"
#include "resources/resources/ResourceServices.h"
#include "resources/resources/SoundValue.h"
#include "resources/resources/resourceTypes/SoundResource.h"
#include "resources/sounds/BaseSoundManager.h"
#include "resources/sounds/ISoundResourceLoader.h"
#include "resources/sounds/SoundServices.h"
#include "server/serialization/Serialization.h"

using namespace lumi;

namespace {

// Loads one sound document into a manager wired to a null audio backend and a loader that answers
// at once, then drives it through one second of simulated time. The test keeps its own handles to
// the mixer, tweens and frame clock so that it can move them by hand. Sounds are started first,
// then the frames run, then everything is stopped, and the check that nothing plays comes before
// the manager is let go and the remaining delayed work runs. Text that is not JSON ends the run
// early.
void check(bool condition) {
    if (!condition) std::abort();
}

// Serves every url with a short sound, except urls holding "fail".
class ServingLoader : public sounds::ISoundResourceLoader {
public:
    // Builds the one resource that answers for all urls served, holding 882 samples of constant
    // level. The loader keeps it for its whole life, so unloadSound has nothing to do.
    explicit ServingLoader(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {
        auto services = std::make_shared<ResourceServices>();
        services->mixer = mixer_;
        resource_ = std::make_shared<SoundResource>(services);
        resource_->setContent({Value(std::make_shared<SoundValue>(::lumi::Sound::fromPcm(mixer_, std::vector<float>(882, 0.1f))))});
    }
    // Calls back before it returns, so the manager gets its answer while still inside its own load
    // call.
    void loadSound(std::string_view url, SoundLoaded onLoaded, Failed onFailed) override {
        if (url.find("fail") != std::string_view::npos) {
            onFailed();
        } else {
            onLoaded(resource_);
        }
    }
    void unloadSound(std::string_view) override {}
    void loadData(std::string_view, DataLoaded, Failed onFailed) override { onFailed(); }
    void unloadData(std::string_view) override {}
    std::string decorateUrl(std::string_view url) override { return std::string(url); }

private:
    std::shared_ptr<Mixer> mixer_;
    std::shared_ptr<SoundResource> resource_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const json::ParseResult parsed = json::parse(text);
    if (!parsed.ok()) return 0;
    // Seeded with the input's length, so the same input meets the same random sequence when it is
    // run again.
    ScopedRandomSources random(std::make_shared<SeededRandomSource>(size));

    auto mixer = std::make_shared<Mixer>(std::make_unique<NullAudioBackend>());
    auto clock = std::make_shared<FrameClock>();
    auto scheduler = std::make_shared<BaseProcessManager>(clock);
    auto services = std::make_shared<sounds::SoundServices>();
    services->mixer = mixer;
    services->resources = std::make_shared<ServingLoader>(mixer);
    services->tweens = std::make_shared<TweenClock>();
    services->scheduler = scheduler;
    auto manager = std::make_shared<sounds::BaseSoundManager>(services);

    Serialization mapper;
    const sounds::SoundDocument document = sounds::SoundDocument::read(parsed.value, mapper);
    manager->mergeDocument(document);
    // The second merge brings ids that are already there, which exercises the handling of
    // duplicates.
    manager->mergeDocument(document);

    std::string all;
    for (const auto& [id, entry] : document.soundList) {
        // Joins the ids into one string, for example a and b into a|b|, which getSoundPriority
        // later takes as a whole.
        all += id + "|";
        (void)manager->play(id, "game", 0.5);
        (void)manager->playLoopSoundFromList(id);
        manager->pauseSoundBySoundId(id);
        manager->pauseSoundBySoundId(id, false);
        manager->fadeOutTrack(id, 0.05);
    }
    for (const auto& [id, collection] : document.soundCollections) {
        all += id + "|";
        for (int i = 0; i < 4; ++i) {
            const std::optional<std::string> chosen = manager->playSoundFromCollection(id);
            // With no id, an empty id or a collection without a list of sounds there is nothing to
            // compare, so these cases are passed over.
            if (!chosen || chosen->empty() || !collection || !collection->sounds) continue;
            bool member = false;
            for (const auto& m : *collection->sounds) member = member || (m && m->soundId == *chosen);
            check(member);
        }
    }
    (void)manager->getSoundPriority(all);
    // Twenty frames of 0.05 make one second. Frame clock, tweens and mixer move by the same step,
    // and the mute at frame 10 falls in the middle of the run.
    for (int frame = 0; frame < 20; ++frame) {
        clock->advanceTime(0.05);
        services->tweens->advance(0.05);
        mixer->update(0.05);
        if (frame == 10) manager->muteSound("game");
    }
    for (const auto& [id, entry] : document.soundList) manager->stop(id);
    for (const auto& [id, collection] : document.soundCollections) manager->stop(id);
    manager->setSoundVolume(0);
    // Runs before time moves again, so stop has to take a sound off the playing list at once, not
    // when a fade ends.
    check(manager->playingSounds().empty());
    manager.reset();
    // Advanced after the manager is released, so work still waiting on the clock runs without this
    // function's hold on it.
    clock->advanceTime(100);
    // Stops still fading hold their sounds on the clock.
    services->tweens->killAll();
    return 0;
}
