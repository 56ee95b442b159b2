#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/ConsoleModel.h"
#include "platform/json/JsonReader.h"
#include "platform/value/Value.h"
#include "resources/sounds/ISoundResourceLoader.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundManager.h"
#include "resources/sounds/SoundServices.h"

namespace lumi::testing {

// The global sound manager over a loader that writes down every sound it is asked to load and
// never answers: a play shows as "load <url>".
struct SoundRecorder {
    class Loader : public sounds::ISoundResourceLoader {
    public:
        explicit Loader(std::vector<std::string>& lines) : lines_(lines) {}
        void loadSound(std::string_view url, SoundLoaded, Failed) override { lines_.push_back("load " + std::string(url)); }
        void unloadSound(std::string_view url) override { lines_.push_back("unload " + std::string(url)); }
        void loadData(std::string_view, DataLoaded, Failed onFailed) override { onFailed(); }
        void unloadData(std::string_view) override {}
        std::string decorateUrl(std::string_view url) override { return std::string(url); }

    private:
        std::vector<std::string>& lines_;
    };

    SoundRecorder() {
        auto services = std::make_shared<sounds::SoundServices>();
        services->resources = std::make_shared<Loader>(lines);
        services->console = std::make_shared<ConsoleModel>();
        global = std::make_shared<SoundManager>(services);
    }
    // A screen's manager under the id, with the sounds "Win" and "Lose".
    std::shared_ptr<MiniSoundManager> screen(std::string_view id) {
        auto mini = global->createMiniSoundManager(id);
        mini->loadSoundListFromData(
            json::parse(R"({"soundList": {"Win": {"url": "sfx/win.mp3"}, "Lose": {"url": "sfx/lose.mp3"}}})").value, Value());
        return mini;
    }

    std::vector<std::string> lines;
    std::shared_ptr<SoundManager> global;
};

}  // namespace lumi::testing
