#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/animations/ControlsAnimationManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/event/Connection.h"
#include "platform/tween/TweenClock.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/Sound.h"
#include "resources/sounds/SoundManager.h"
#include "screen/util/IAnimationStoppable.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "screen/view/ScreenServices.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/util/BaseSymbol.h"
#include "slotscreen/util/SlotScreenClasses.h"
#include "src/controls/support/SoundRecorder.h"
#include "platform/json/JsonReader.h"
#include "server/serialization/Serialization.h"
#include "server/serialization/SerializationContext.h"
#include "src/slotscreen/support/SlotScreenBed.h"

namespace lumi::testing {

// A skeleton that writes down what it is asked to play, with the lengths of its animations.
class PlayLog : public Sprite, public ISkeletalAnimationElement, public IAnimationStoppable {
public:
    PlayLog(std::string label, std::map<std::string, double> durations, std::vector<std::string>& journal)
        : label_(std::move(label)), durations_(std::move(durations)), journal_(journal) {}
    void setSkin(std::string_view) override {}
    bool hasAnimation(std::string_view name) const override { return durations_.count(std::string(name)) > 0; }
    Connection addOnComplete(Callback) override { return {}; }
    void playAnimation(std::string_view name, std::optional<bool>) override {
        journal_.push_back(label_ + " " + std::string(name));
    }
    void reset() override {}
    double getDuration(std::string_view name) const override {
        const auto it = durations_.find(std::string(name));
        return it == durations_.end() ? 0 : it->second;
    }
    void stopAnimation() override { journal_.push_back(label_ + " stop"); }

private:
    std::string label_;
    std::map<std::string, double> durations_;
    std::vector<std::string>& journal_;
};

// The slot screen with what highlighting and the streak player need: the animation engine,
// "flashPayline" (1 s) and "freeSpinFlashPayline" (0.5 s) on the paylines, the box style
// "PayBox" (60 x 60), the markers "Marker0" and "Marker1" of the groups "Payline0" and
// "Payline1", the sounds "scoreFlash", "chime", "bell", "FS1" and the collection
// "FSlineWinAmount", a sound manager whose plays show as "load sfx/<id>.mp3" lines, and the
// reel-stop signal. Reels 60 x 60, three rows each.
class SlotHighlightBed : public SlotScreenBed {
protected:
    SlotHighlightBed() {
        ScreenServices::setAnimationManagerFactory([] { return std::make_unique<ControlsAnimationManager>(); });
        mappingContext.setRegistry(ClassRegistry::shared());
        registerSlotScreenClasses(ClassRegistry::shared());
        registerSlotScreenDataModels(*registry);
        auto services = std::make_shared<sounds::SoundServices>();
        services->resources = std::make_shared<SoundRecorder::Loader>(sounds_);
        services->console = soundLog_;
        sounds = std::make_shared<SoundManager>(services);
        injector->mapInstance(sounds);
        injector->mapInstance(reelStopped, "SlotsReelStopped");
        extraControls = marker(0) + "," + marker(1);
        extraStyles = box("PayBox", 60, 60);
        extraResources = {
            {"Animation", R"({"flashPayline": {"tweenType": "motion.Pause", "duration": 1},
                              "freeSpinFlashPayline": {"tweenType": "motion.Pause", "duration": 0.5}})"},
            {"Sounds", R"({"sound": {"soundList": {"scoreFlash": {"url": "sfx/scoreFlash.mp3"},
                              "chime": {"url": "sfx/chime.mp3", "priority": 20}, "bell": {"url": "sfx/bell.mp3", "priority": 20},
                              "gong": {"url": "sfx/gong.mp3", "priority": 60}, "horn": {"url": "sfx/horn.mp3", "priority": -1},
                              "FS1": {"url": "sfx/FS1.mp3"}, "Land0": {"url": "sfx/Land0.mp3"},
                              "Land1": {"url": "sfx/Land1.mp3"}, "Land2": {"url": "sfx/Land2.mp3"},
                              "Land3": {"url": "sfx/Land3.mp3"}, "Land4": {"url": "sfx/Land4.mp3"},
                              "Stack1": {"url": "sfx/Stack1.mp3"}, "Stack2": {"url": "sfx/Stack2.mp3"}},
                              "soundCollections": {"FSlineWinAmount": {"sounds": [{"soundId": "FS1"}]},
                                                   "Stack": {"access": "sequential", "sounds": [{"soundId": "Stack1"}, {"soundId": "Stack2"}]}}}})"}};
    }
    ~SlotHighlightBed() override {
        TweenClock::global().killAll();
        ScreenServices::setAnimationManagerFactory({});
    }

    static std::string marker(int line) {
        return R"({"cls": "scene.display.Sprite", "customParams": {"tag": "Payline)" + std::to_string(line) +
               R"("}, "params": {"name": "Marker)" + std::to_string(line) + R"("}, "children": []})";
    }

    // Frames of `seconds` on the schedulers and the tween clock.
    void tick(double seconds, int count = 1) {
        for (int i = 0; i < count; ++i) {
            TweenClock::global().advance(seconds);
            frame();
        }
    }

    // The effects the screen's manager started since the last call, by id. The screen's
    // bundle holds no sound data, so each start ends in the manager's load failure line.
    std::vector<std::string> played() { return std::exchange(soundLog_->started, {}); }

    // The symbol object the reels show in a cell, with a skeleton child that writes down its
    // plays as "<reel>,<row> <animation>".
    std::shared_ptr<BaseSymbol> shownSymbol(int reel, int row, std::map<std::string, double> durations = {{"Pay_Anim", 0},
                                                                                                     {"Land_Anim", 0}}) {
        auto symbol = view->reelEngine()->getVisibleSymbolDisplayObject(reel, row);
        if (symbol)
            symbol->addChild(std::make_shared<PlayLog>(std::to_string(reel) + "," + std::to_string(row), std::move(durations),
                                                       plays));
        return symbol;
    }

    // The box layer's quads as "x,y #rrggbb", in drawing order.
    std::vector<std::string> boxes() const {
        Painter painter;
        painter.begin();
        painter.drawObject(*view->boxLayer());
        std::vector<std::string> out;
        for (const auto& batch : painter.batches()) {
            for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
                const auto& v = batch.vertices[i];
                char color[8];
                std::snprintf(color, sizeof color, "%02x%02x%02x", v.r, v.g, v.b);
                out.push_back(number(v.x) + "," + number(v.y) + " #" + color);
            }
        }
        return out;
    }
    static std::string number(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }

    std::shared_ptr<BaseSignal> reelStopped = std::make_shared<BaseSignal>();
    std::vector<std::string> plays;
    // A spin answer's outcomes from JSON, as the slots service maps them.
    std::vector<std::shared_ptr<SlotsOutcome>> outcomes(std::string_view list) {
        const auto answer = mapper.fromObjectAs<SlotsBetResponse>(
            json::parse("{\"outcomes\": " + std::string(list) + "}").value);
        return answer ? answer->outcomes : std::vector<std::shared_ptr<SlotsOutcome>>{};
    }
    SerializationContext mappingContext;
    Serialization mapper{mappingContext, false, true, false};

private:
    struct SoundLog : ConsoleModel {
        void log(std::string_view, std::string_view message) override {
            constexpr std::string_view prefix = "SoundManager::Failed to load sound sfx/";
            if (message.starts_with(prefix) && message.ends_with(".mp3"))
                started.emplace_back(message.substr(prefix.size(), message.size() - prefix.size() - 4));
        }
        std::vector<std::string> started;
    };
    std::vector<std::string> sounds_;
    std::shared_ptr<SoundLog> soundLog_ = std::make_shared<SoundLog>();
};

}  // namespace lumi::testing
