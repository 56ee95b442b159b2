#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/record/ClassRegistry.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/display/Sprite.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/value/Object.h"
#include "screen/layout/LayoutClasses.h"
#include "screen/util/DataModel.h"
#include "screen/util/IAnimationStoppable.h"
#include "server/util/ServerClasses.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/ReelEngine.h"
#include "slots/util/SlotsClasses.h"
#include "slots/util/SlotsDataModelClasses.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {

// A layout element that plays something of its own and counts the stops it is given.
class StoppableSprite : public Sprite, public IAnimationStoppable {
public:
    void stopAnimation() override { ++stops; }
    int stops = 0;
};

// A reel engine's world: a built screen "Reels" whose layout holds the clip containers "clip"
// (base window) and "clipFree" (free-spin window) and, under "Assets", one style per symbol
// image; a 5 x 3 machine with short strips (set 0 five reels, set 1 three); the four named
// reel signals, each dispatch counted with the frame it came in.
//
// Symbols: A and B (135 x 135, sort order 0), W (270 x 135, sort order 2), S (a stoppable
// style, 135 x 135, sort order 1), X (an image the layout has no style for).
class ReelEngineBed : public ScreenTest {
protected:
    ReelEngineBed() {
        registerServerClasses(ClassRegistry::shared());
        registerSlotsClasses(ClassRegistry::shared());
        registerSlotsDataModels(*registry);
        if (!registry->findClass("test.StoppableSprite"))
            registry->add(ReflectClassBuilder<StoppableSprite>("test.StoppableSprite")
                              .group(kLayoutElements)
                              .extends<Sprite>()
                              .constructor<>());
        readyBundle("Reels", {{"Default_layout", layout(sprite("clip") + "," + sprite("clipFree") + "," +
                                                        sprite("Assets", sizedQuad("imgA", 135, 135) + "," +
                                                                             sizedQuad("imgB", 135, 135) + "," +
                                                                             sizedQuad("imgWide", 270, 135) + "," +
                                                                             stoppable("imgSpin")))}});
        screen = std::make_shared<JournalScreen>("Reels");
        add(screen);
        frame(2);
        clip = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->getControl("clip"));
        clipFree = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->getControl("clipFree"));
        spec = machine();
        for (auto* s : {&reelsStarted, &reelStopped, &reelsStopped, &nudgesComplete}) *s = std::make_shared<BaseSignal>();
        reelStopped->add([this](const ValueList& v) { stoppedReels.push_back(static_cast<int32_t>(v[0].asInteger().value_or(-99))); });
        reelsStopped->add([this](const ValueList&) { reelsStoppedFrames.push_back(bed.frames); });
    }
    ~ReelEngineBed() override {
        for (const auto& e : engines)
            if (e) e->destroy();
    }

    static std::string sizedQuad(const std::string& name, int width, int height) {
        return R"({"cls": "scene.display.Quad", "constructorParams": [{"value": )" + std::to_string(width) +
               R"(}, {"value": )" + std::to_string(height) + R"(}], "params": {"name": ")" + name +
               R"("}, "customParams": {}})";
    }
    static std::string stoppable(const std::string& name) {
        return R"({"cls": "test.StoppableSprite", "params": {"name": ")" + name + R"("}, "customParams": {}, "children": [)" +
               sizedQuad("face", 135, 135) + "]}";
    }

    static std::shared_ptr<Symbol> symbol(const std::string& name, const std::string& image, int32_t sortOrder) {
        auto s = std::make_shared<Symbol>();
        s->name = name;
        s->image = image;
        s->sortOrder = sortOrder;
        return s;
    }
    static ReelSet reels(int count) {
        ReelSet set;
        for (int i = 0; i < count; ++i) {
            auto reel = std::make_shared<Reel>();
            reel->setSymbols({"A", "B", "W", "S", "A", "B"});
            set.push_back(reel);
        }
        return set;
    }
    static std::shared_ptr<SlotMachineSpec> machine() {
        auto m = std::make_shared<SlotMachineSpec>();
        m->symbols = {symbol("A", "imgA", 0), symbol("B", "imgB", 0), symbol("W", "imgWide", 2),
                      symbol("S", "imgSpin", 1), symbol("X", "imgMissing", 0)};
        m->windowHeight = 3;
        m->reelData = {reels(5), reels(3)};
        m->scatterAnticipationSymbolNames = {"S"};
        m->bonusAnticipationSymbolNames = {"W"};
        m->extraAnticipationSymbolNames = {"B"};
        return m;
    }

    // An engine with the bed's signals, initialised on the two clip containers with a 405 px
    // window; its spec and script are the test's to give.
    template <typename E = ReelEngine>
    std::shared_ptr<E> makeEngine() {
        auto engine = std::make_shared<E>();
        engine->signals.reelsStarted = reelsStarted;
        engine->signals.reelStopped = reelStopped;
        engine->signals.reelsStopped = reelsStopped;
        engine->signals.nudgesComplete = nudgesComplete;
        engine->initialize({clip, clipFree}, screen, bed.scheduler, nullptr, nullptr);
        engine->setWindowHeight(405);
        engines.push_back(engine);
        return engine;
    }

    // A script built from JSON through the screen's data model, as the screen builds it.
    std::shared_ptr<ScriptEngine> script(const std::string& text) {
        Value data = json::parse(text).value;
        data.asObject()->set("_type", "dataModel.scriptEngine.ScriptEngine");
        auto entries = Object::make();
        entries->set("scriptEngine", data);
        screen->data().createDataModels(Value(entries));
        return std::dynamic_pointer_cast<ScriptEngine>(screen->getDataModel("scriptEngine"));
    }

    // The actions the script handed to a handler at once, as "class(reel set, symbol, reel,
    // row)", from the script's dispatch trace lines.
    Lines dispatchedActions() const {
        Lines out;
        for (const auto& line : bed.consoleLines("TRACE")) {
            if (line.rfind("onAction(", 0) != 0) continue;
            const std::size_t delay = line.find(", ");
            const std::size_t name = line.find(", ", delay + 2);
            if (delay == std::string::npos || name == std::string::npos) continue;
            out.push_back(line.substr(delay + 2, name - delay - 2) + "(" + line.substr(name + 2));
        }
        return out;
    }
    // The trace lines the reel engine's handlers wrote.
    Lines handlerTraces() const {
        Lines out;
        for (const auto& line : bed.consoleLines("TRACE"))
            if (line.rfind("script", 0) == 0) out.push_back(line);
        return out;
    }

    std::shared_ptr<RecordingErrorReporter> errorReports = RecordingErrorReporter::install();
    ErrorReportingReset resetErrors;
    std::shared_ptr<JournalScreen> screen;
    std::shared_ptr<DisplayObjectContainer> clip, clipFree;
    std::shared_ptr<SlotMachineSpec> spec;
    std::shared_ptr<BaseSignal> reelsStarted, reelStopped, reelsStopped, nudgesComplete;
    std::vector<int32_t> stoppedReels;
    std::vector<int> reelsStoppedFrames;
    std::vector<std::shared_ptr<ReelEngine>> engines;
};

}  // namespace lumi::testing
