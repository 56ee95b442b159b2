#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ConsoleModel.h"
#include "platform/json/JsonReader.h"
#include "resources/sounds/ISoundResourceLoader.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundServices.h"

namespace lumi::testing {

// A screen's sound manager with the count-up sounds "Small", "Mid", "Big" and "bangupIntro",
// whose loads never answer, so that every sound started stays playing until it is stopped.
// `loads` lists the addresses of the sounds started, in order, `playing()` the names of those
// still playing, `pauses` the pauses and resumes asked by id.
struct CountSounds {
    class Loader : public sounds::ISoundResourceLoader {
    public:
        explicit Loader(std::vector<std::string>& loads) : loads_(loads) {}
        void loadSound(std::string_view url, SoundLoaded, Failed) override { loads_.emplace_back(url); }
        void unloadSound(std::string_view) override {}
        void loadData(std::string_view, DataLoaded, Failed onFailed) override { onFailed(); }
        void unloadData(std::string_view) override {}
        std::string decorateUrl(std::string_view url) override { return std::string(url); }

    private:
        std::vector<std::string>& loads_;
    };
    // Keeps the manager's pause lines.
    class Console : public ConsoleModel {
    public:
        explicit Console(std::vector<std::string>& pauses) : pauses_(pauses) {}
        void log(std::string_view, std::string_view message) override {
            constexpr std::string_view kPause = "BaseSoundManager::pauseSoundBySoundId";
            if (message.substr(0, kPause.size()) == kPause) pauses_.emplace_back(message.substr(kPause.size()));
        }

    private:
        std::vector<std::string>& pauses_;
    };

    CountSounds() {
        auto services = std::make_shared<sounds::SoundServices>();
        services->resources = std::make_shared<Loader>(loads);
        services->console = std::make_shared<Console>(pauses);
        manager = std::make_shared<MiniSoundManager>(services);
        manager->loadSoundListFromData(json::parse(R"({"soundList": {
            "Small": {"url": "sfx/small.mp3"}, "Mid": {"url": "sfx/mid.mp3"},
            "Big": {"url": "sfx/big.mp3"}, "bangupIntro": {"url": "sfx/intro.mp3"}}})")
                                           .value,
                                       Value());
    }
    std::vector<std::string> playing() const {
        std::vector<std::string> names;
        for (const auto& sound : manager->playingSounds()) names.push_back(sound->name());
        return names;
    }

    std::vector<std::string> loads;
    std::vector<std::string> pauses;
    std::shared_ptr<MiniSoundManager> manager;
};

}  // namespace lumi::testing
