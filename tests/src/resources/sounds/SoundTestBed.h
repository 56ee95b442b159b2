#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ConsoleModel.h"
#include "core/schedule/ProcessManager.h"
#include "platform/amf3/Amf3Writer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/Sound.h"
#include "platform/clock/FrameClock.h"
#include "platform/time/FakeClock.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"
#include "resources/resources/SoundValue.h"
#include "resources/resources/resourceTypes/SoundBundleResource.h"
#include "resources/resources/resourceTypes/SoundResource.h"
#include "resources/sounds/ISoundItemSource.h"
#include "resources/sounds/ISoundResourceLoader.h"
#include "resources/sounds/SoundServices.h"
#include "src/resources/support/ResourceTestBed.h"
#include "support/RecordingConsole.h"

namespace lumi::testing {

// The resource manager as the sounds see it: every request and release is a line; answers come
// when the test gives them, or at once for a url served beforehand.
class FakeSoundResources : public sounds::ISoundResourceLoader {
public:
    struct Pending {
        SoundLoaded loaded;
        Failed failed;
    };

    void loadSound(std::string_view url, SoundLoaded onLoaded, Failed onFailed) override {
        lines.push_back("load " + std::string(url));
        const std::string key(url);
        if (auto found = served.find(key); found != served.end()) {
            if (found->second) {
                onLoaded(found->second);
            } else {
                onFailed();
            }
            return;
        }
        pending[key].push_back({std::move(onLoaded), std::move(onFailed)});
    }
    void unloadSound(std::string_view url) override { lines.push_back("unload " + std::string(url)); }
    void loadData(std::string_view url, DataLoaded onLoaded, Failed onFailed) override {
        lines.push_back("loadData " + std::string(url));
        if (auto found = data.find(std::string(url)); found != data.end()) {
            onLoaded(found->second);
        } else {
            onFailed();
        }
    }
    void unloadData(std::string_view url) override { lines.push_back("unloadData " + std::string(url)); }
    std::string decorateUrl(std::string_view url) override { return "storage:/" + std::string(url); }

    // Answers every request of the url still waiting: with the resource, or a failure for none.
    void answer(const std::string& url, const std::shared_ptr<SoundResource>& resource) {
        auto waiting = std::move(pending[url]);
        pending.erase(url);
        for (auto& p : waiting) {
            if (resource) {
                p.loaded(resource);
            } else {
                p.failed();
            }
        }
    }

    std::vector<std::string> lines;
    std::map<std::string, std::vector<Pending>> pending;
    // Urls answered at once: a resource, or none for a failure.
    std::map<std::string, std::shared_ptr<SoundResource>> served;
    std::map<std::string, Value> data;
};

// A screen bundle holding sound items by name.
class FakeSoundItems : public sounds::ISoundItemSource {
public:
    std::shared_ptr<SoundResource> soundItem(std::string_view name) const override {
        auto found = items.find(std::string(name));
        return found == items.end() ? nullptr : found->second;
    }
    void addSoundItem(std::string_view name, std::string_view url, std::string_view priority) override {
        added.push_back(std::string(name) + " " + std::string(url) + " " + std::string(priority));
    }
    std::map<std::string, std::shared_ptr<SoundResource>> items;
    std::vector<std::string> added;
};

// Sounds on the scripted audio backend, the loaders' test bed (streams read the storage
// folder), a tween clock and a scheduler of their own; every frame is 100 ms.
struct SoundTestBed {
    SoundTestBed() {
        resources.loading.storage->write("Music/tone.m4a", audioFixture("tone.m4a"));
        resources.loading.storage->write("Music/long.m4a", audioFixture("tone-3s.m4a"));
        services->mixer = resources.audio.mixer;
        services->loaders = resources.loading.context;
        services->resources = loader;
        services->tweens = tweens;
        services->scheduler = scheduler;
        services->console = console;
    }

    // A stop's fade holds its sound, and the sound its clock: the clock lets go of both.
    ~SoundTestBed() { tweens->killAll(); }

    std::shared_ptr<sounds::Sound> make() { return std::make_shared<sounds::Sound>(services); }

    // A loaded resource holding `ms` of constant samples.
    std::shared_ptr<SoundResource> decoded(double ms, float value = 0.5f) {
        auto resource = std::make_shared<SoundResource>(resources.services);
        resource->setContent({Value(std::make_shared<SoundValue>(resources.audio.pcm(ms, value)))});
        return resource;
    }
    // A loaded resource without a sound in it.
    std::shared_ptr<SoundResource> empty() {
        auto resource = std::make_shared<SoundResource>(resources.services);
        resource->setContent({Value::null()});
        return resource;
    }
    // A loaded sound bundle whose one entry is a 500 ms MP3.
    std::shared_ptr<SoundBundleResource> soundBundle(const std::string& entry) {
        auto index = Object::make();
        index->set(entry, Value(ByteArray::make(audioFixture("tone.mp3"))));
        auto record = Object::make("DataBundle");
        record->set("index", Value(index));
        const Amf3WriteResult written = Amf3Writer().write(Value(record));
        auto bundle = std::make_shared<SoundBundleResource>(resources.services);
        bundle->setUrls({"Amf/Phone/Sounds.amf"});
        bundle->setContent({Value(ByteArray::make(written.bytes))});
        return bundle;
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            tweens->advance(0.1);
            mainClock->advanceTime(0.1);
            resources.frame();
        }
    }
    // The left sample last written to the output: what a constant sound is heard at.
    float output() const {
        const auto& out = resources.audio.backend->lastOutput();
        return out.empty() ? 0.0f : out[out.size() - 2];
    }
    std::size_t voices() const { return resources.audio.mixer->activeVoices(); }

    ResourceTestBed resources;
    std::shared_ptr<FakeSoundResources> loader = std::make_shared<FakeSoundResources>();
    std::shared_ptr<TweenClock> tweens = std::make_shared<TweenClock>();
    FakeClock wallClock{1'700'000'000'000};
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    std::shared_ptr<ProcessManager> scheduler = std::make_shared<ProcessManager>(mainClock, wallClock);
    std::shared_ptr<RecordingConsole> console = std::make_shared<RecordingConsole>();
    std::shared_ptr<sounds::SoundServices> services = std::make_shared<sounds::SoundServices>();
};

}  // namespace lumi::testing
