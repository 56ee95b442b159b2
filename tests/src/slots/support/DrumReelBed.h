#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/record/ClassRegistry.h"
#include "core/signals/BaseSignal.h"
#include "platform/display/Sprite.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SeededRandomSource.h"
#include "server/util/ServerClasses.h"
#include "slots/dataModel/spec/Reel.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/dataModel/spec/Symbol.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/DrumReel.h"
#include "slots/util/SlotsClasses.h"
#include "slots/util/SlotsDataModelClasses.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {

// The drum reel with its protected steps reachable, so that a test can place a reel and ask
// it to stop at a known moment.
class DrumReelProbe : public DrumReel {
public:
    using DrumReel::beginSpin;
    using DrumReel::stopReelExplicit;
};

// A drum reel's world: a built screen "Reels" whose layout holds the clip container "clip" and,
// under "Assets", the one style "cell" (135 x 135) every symbol shows; a 5 x 3 machine whose
// reels all have the 12-entry strip S0 ... S11 (set 0) and the 10-entry strip F0 ... F9 (set
// 1); the named reel signals, each landing and each reels-stopped signal written down; a
// seeded random source; and frames of exactly 1/60 s that run the reel scheduler's delayed
// calls, then the engine's motion.
class DrumReelBed : public ScreenTest {
protected:
    static constexpr double FRAME = 1.0 / 60;

    DrumReelBed() {
        registerServerClasses(ClassRegistry::shared());
        registerSlotsClasses(ClassRegistry::shared());
        registerSlotsDataModels(*registry);
        readyBundle("Reels", {{"Default_layout", layout(sprite("clip") + "," +
                                                        sprite("Assets", R"({"cls": "scene.display.Quad", "constructorParams": [{"value": 135}, {"value": 135}], "params": {"name": "cell"}, "customParams": {}})"))}});
        screen = std::make_shared<JournalScreen>("Reels");
        add(screen);
        frame(2);
        clip = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->getControl("clip"));
        for (auto* s : {&reelsStarted, &reelStopped, &reelsStopped, &nudgesComplete}) *s = std::make_shared<BaseSignal>();
        reelStopped->add([this](const ValueList& v) { landings.push_back(static_cast<int32_t>(v[0].asNumber().value_or(-99))); });
        reelsStopped->add([this](const ValueList&) { ++reelsStoppedCount; });
    }
    ~DrumReelBed() override {
        if (engine) engine->destroy();
    }

    static std::vector<std::string> strip(const std::string& prefix, int length) {
        std::vector<std::string> names;
        for (int i = 0; i < length; ++i) names.push_back(prefix + std::to_string(i));
        return names;
    }
    static std::shared_ptr<SlotMachineSpec> machine(int reels = 5, int windowHeight = 3) {
        auto m = std::make_shared<SlotMachineSpec>();
        for (const std::string& name : strip("S", 12)) m->symbols.push_back(symbol(name));
        for (const std::string& name : strip("F", 10)) m->symbols.push_back(symbol(name));
        m->symbols.push_back(symbol("Wild"));
        m->windowHeight = windowHeight;
        ReelSet base, free;
        for (int i = 0; i < reels; ++i) {
            base.push_back(std::make_shared<Reel>(std::make_shared<std::vector<std::string>>(strip("S", 12))));
            free.push_back(std::make_shared<Reel>(std::make_shared<std::vector<std::string>>(strip("F", 10))));
        }
        m->reelData = {base, free};
        return m;
    }
    static std::shared_ptr<Symbol> symbol(const std::string& name) {
        auto s = std::make_shared<Symbol>();
        s->name = name;
        s->image = "cell";
        return s;
    }

    // The engine, initialised and given the machine in the screen's order, before its first
    // frame. `configure` sets settings first, as the data would.
    template <typename F>
    std::shared_ptr<DrumReelProbe> makeEngine(F configure, std::vector<int32_t> initialStops = {0, 0, 0, 0, 0},
                                              std::shared_ptr<SlotMachineSpec> spec = machine()) {
        engine = std::make_shared<DrumReelProbe>();
        configure(*engine);
        engine->signals.reelsStarted = reelsStarted;
        engine->signals.reelStopped = reelStopped;
        engine->signals.reelsStopped = reelsStopped;
        engine->signals.nudgesComplete = nudgesComplete;
        engine->initialize({clip}, screen, bed.scheduler, nullptr, nullptr);
        engine->setWindowHeight(405);
        engine->setInitialStop(std::move(initialStops));
        engine->setSpec(spec);
        return engine;
    }
    std::shared_ptr<DrumReelProbe> makeEngine() {
        return makeEngine([](DrumReel&) {});
    }

    // One frame of exactly 1/60 s: the schedulers (reel starts, stop requests, deferred
    // signals), then the motion.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            bed.mainClock->advanceTime(FRAME);
            engine->advanceTime(FRAME);
            ++steps;
        }
    }
    template <typename F>
    int stepUntil(F&& done, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }

    ReelRenderData& reel(int i) { return *engine->reelData(engine->getReelSetIndex(), i); }
    // The names rows 0 to height - 1 of the reel show.
    std::vector<std::string> shown(int reelIndex, int rows = 3) {
        std::vector<std::string> names;
        for (int r = 0; r < rows; ++r) {
            auto s = engine->getVisibleSymbolDisplayObject(reelIndex, r);
            names.push_back(s ? s->name() : "-");
        }
        return names;
    }
    // Puts every reel in full spin at a whole position.
    void fullSpin(double position) {
        engine->spin();
        step();
        for (int i = 0; i < engine->numReels(); ++i) {
            reel(i).speed = engine->maxSpeed;
            reel(i).offset = position;
        }
    }
    void stopAt(std::vector<int32_t> stops, bool quick = false) {
        engine->stop("BET", {}, Value(), {}, std::move(stops), quick);
    }

    ScopedRandomSources draws{std::make_shared<SeededRandomSource>(43)};
    std::shared_ptr<JournalScreen> screen;
    std::shared_ptr<DisplayObjectContainer> clip;
    std::shared_ptr<BaseSignal> reelsStarted, reelStopped, reelsStopped, nudgesComplete;
    std::shared_ptr<DrumReelProbe> engine;
    std::vector<int32_t> landings;
    int reelsStoppedCount = 0;
    int steps = 0;
};

}  // namespace lumi::testing
