#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/record/ClassRegistry.h"
#include "core/record/RecordClass.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/value/Object.h"
#include "screen/util/DataModelClasses.h"
#include "server/dataModel/IDataModel.h"
#include "server/dataModel/spec/GameSpecs.h"
#include "server/util/ServerClasses.h"
#include "slots/dataModel/spec/Reel.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/dataModel/spec/Symbol.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/util/ReelEngine.h"
#include "slots/util/SlotsClasses.h"
#include "slots/util/SlotsDataModelClasses.h"
#include "slotscreen/view/slots/ISymbolStreakPlayer.h"
#include "slotscreen/view/slots/SlotsTemplateControlsStandIn.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {

// The theme's symbol streak player of these tests: it keeps what the screen set before its
// injection, and its stops.
class StreakPlayerProbe : public Record, public IDataModel, public ISymbolStreakPlayer {
    LUMI_RECORD(StreakPlayerProbe)
    void setSoundManagerName(std::string name) override { soundManagerName = std::move(name); }
    void setSpecId(int32_t id) override { specId = id; }
    void setReelEngine(std::weak_ptr<ReelEngine> engine) override { reelEngine = std::move(engine); }
    void removeFromStage() override { ++removals; }
    void postConstruct() override {
        startedWith = soundManagerName + " " + std::to_string(specId) + (reelEngine.lock() ? " engine" : " none");
    }
    std::string soundManagerName;
    int32_t specId = 0;
    std::weak_ptr<ReelEngine> reelEngine;
    std::string startedWith;
    int removals = 0;
};

inline const ClassInfo& StreakPlayerProbe::classInfo() {
    static const ClassInfo info =
        RecordClass<StreakPlayerProbe>("test.StreakPlayerProbe").implements(IDataModel::classInfo()).build();
    return info;
}

// What a test theme leaves out; every part is there by default.
struct ThemeParts {
    bool base = true;
    bool window = true;
    bool clip = true;
    bool paylines = true;
    bool controlsHost = true;
    bool payoutHost = true;
    bool reelEngine = true;
    bool free = true;
    bool freeWindow = true;
    bool freeClip = true;
    bool freePaylines = true;
    bool scriptEngine = true;
    bool streakPlayer = true;
    bool bangups = true;
    bool variables = true;
};

// A slot screen's world: the theme "Lucky Reels" of machine 7 (five reels of the 12-symbol strip
// S0 ... S11, three rows, three paylines), whose bundle holds "Game_layout" with the parts the
// test keeps, "Data", "Bangups" and "Variables"; the stand-in bundles "Controls" and "Payout";
// the spec store, the spin-answer signal and the version values the screen is injected with.
//
// Game_layout: "Base" holds "Window" at (20, 30), 1000 high, with "Clip", and "Paylines" with
// one line; "Free" holds "Window" at (40, 50), 900 high, with "Clip", and "Paylines" (each
// window's frame reaches beyond the reels it shows, so its height stays); beside
// them "FreeSpin_Intro", "Bonus_Intro", "BonusGame", the hosts, "LuckyDust", the anticipation
// controls "AntiBG_0", "FSAntiFG_1", "AntiPreview_4", the emitters "AntiPart_0" and
// "AntiBonusPart_2", and the style "cell" under "Assets".
class SlotScreenBed : public ScreenTest {
protected:
    static constexpr int32_t SPEC_ID = 7;
    static constexpr const char* THEME = "Lucky Reels";

    SlotScreenBed() {
        registerServerClasses(ClassRegistry::shared());
        registerSlotsClasses(ClassRegistry::shared());
        registerSlotsDataModels(*registry);
        registerControlsElements(*registry);
        if (!registry->findClass("test.StreakPlayerProbe")) {
            registry->add(ReflectClassBuilder<StreakPlayerProbe>("test.StreakPlayerProbe")
                              .group(kDataModels)
                              .extends<IDataModel>());
        }
        ClassRegistry::shared().add<StreakPlayerProbe>();
        specs->initialize(Value(Object::make()));
        specs->addSpec(spec);
        injector->mapInstance<IGameSpecs>(specs);
        injector->mapInstance(betResponse);
        injector->mapValue("appVersion", Value("2.5.7"));
        injector->mapValue("appStoreVersion", Value("2.5.7"));
        // The screen's own tests run with the bar's stand-in; the bar's tests make the bar.
        SlotsTemplateView::setControlsMaker([](int32_t id) { return std::make_shared<SlotsTemplateControlsStandIn>(id); });
        readyBundle("Payout", {{"Payout_layout", layout(quad("frame"))}});
    }
    ~SlotScreenBed() override { SlotsTemplateView::setControlsMaker(nullptr); }

    static std::shared_ptr<SlotMachineSpec> machine() {
        auto m = std::make_shared<SlotMachineSpec>();
        m->setId(SPEC_ID);
        m->setTheme(THEME);
        std::vector<std::string> names;
        for (int i = 0; i < 12; ++i) names.push_back("S" + std::to_string(i));
        for (const auto& name : names) {
            auto s = std::make_shared<Symbol>();
            s->name = name;
            s->image = "cell";
            m->symbols.push_back(s);
        }
        m->windowHeight = 3;
        ReelSet base, free;
        for (int i = 0; i < 5; ++i) {
            base.push_back(std::make_shared<Reel>(std::make_shared<std::vector<std::string>>(names)));
            free.push_back(std::make_shared<Reel>(std::make_shared<std::vector<std::string>>(names)));
        }
        m->reelData = {base, free};
        m->setPaylines({{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}});
        return m;
    }

    static std::string box(const std::string& name, int width, int height, const std::string& params = "") {
        return R"({"cls": "scene.display.Quad", "customParams": {}, "constructorParams": [{"value": )" +
               std::to_string(width) + R"(}, {"value": )" + std::to_string(height) + R"(}], "params": {"name": ")" + name +
               "\"" + params + "}}";
    }
    static std::string group(const std::string& name, const std::string& children = "", const std::string& params = "") {
        return R"({"cls": "scene.display.Sprite", "customParams": {}, "params": {"name": ")" + name + "\"" + params +
               R"(}, "children": [)" + children + "]}";
    }
    static std::string emitter(const std::string& name) {
        return R"({"cls": "layout.extensions.ParticleEmitterSprite", "customParams": {}, "params": {"name": ")" + name +
               R"(", "autoPlay": true}})";
    }
    static std::string join(const std::vector<std::string>& parts) {
        std::string out;
        for (const auto& part : parts) {
            if (part.empty()) continue;
            if (!out.empty()) out += ",";
            out += part;
        }
        return out;
    }

    std::string gameLayout() const {
        const auto& p = parts;
        const std::string window =
            p.window ? group("Window", join({p.clip ? group("Clip") : "", box("frame", 300, 1000, R"(, "y": -200)")}), R"(, "x": 20, "y": 30)")
                     : "";
        const std::string freeWindow =
            p.freeWindow ? group("Window", join({p.freeClip ? group("Clip") : "", box("frame", 300, 900, R"(, "y": -200)")}),
                                 R"(, "x": 40, "y": 50)")
                         : "";
        return layout(join({
            p.base ? group("Base", join({window, p.paylines ? group("Paylines", box("line", 2, 2)) : ""})) : "",
            p.free ? group("Free", join({freeWindow, p.freePaylines ? group("Paylines") : ""})) : "",
            group("FreeSpin_Intro"),
            group("Bonus_Intro"),
            group("BonusGame"),
            p.controlsHost ? group("Controls") : "",
            p.payoutHost ? group("Payout") : "",
            group("LuckyDust"),
            group("AntiBG_0"),
            group("FSAntiFG_1"),
            group("AntiPreview_4"),
            emitter("AntiPart_0"),
            emitter("AntiBonusPart_2"),
            extraControls,
            group("Assets", join({box("cell", 135, 135), extraStyles}), R"(, "visible": false)"),
        }));
    }
    std::string data() const {
        return "{" +
               join({parts.reelEngine ? R"("reelEngine": {"_type": "util.DrumReel", "symbolWidth": 60, "symbolHeight": 60})"
                                      : "",
                     parts.scriptEngine ? R"("scriptEngine": {"_type": "dataModel.scriptEngine.ScriptEngine"})" : "",
                     parts.streakPlayer ? R"("symbolStreakPlayer": )" + streakPlayerEntry : ""}) +
               "}";
    }

    // The theme's bundle as the parts say, then the screen on "game"; frames until it shows or
    // goes (at most 20).
    // The screen, not yet added (made by open when there is none).
    std::shared_ptr<SlotsTemplateView> make(std::vector<int32_t> initialStop = {3, 1, 4, 1, 5}) {
        view = std::make_shared<SlotsTemplateView>(SPEC_ID, THEME, std::move(initialStop));
        return view;
    }
    std::shared_ptr<SlotsTemplateView> open() {
        std::vector<std::pair<std::string, std::string>> resources{{"Game_layout", gameLayout()}, {"Data", data()}};
        if (parts.bangups) resources.emplace_back("Bangups", R"([{"soundGroup": "Small", "percentageOfBet": 1, "duration": 2}])");
        if (parts.variables) resources.emplace_back("Variables", R"({"MysteryJackpotHelpPage": 3, "Speed": 2})");
        resources.insert(resources.end(), extraResources.begin(), extraResources.end());
        if (!animations.empty()) resources.emplace_back("Animation", animations);
        readyBundle(THEME, resources);
        readyBundle("Controls", controlsResources);
        if (!view) make();
        add(view);
        frameUntil([&] { return view->isLoaded() || view->tornDown(); }, 20);
        return view;
    }

    SlotsTemplateControlsStandIn& bar() const { return static_cast<SlotsTemplateControlsStandIn&>(*view->controlsView()); }
    StreakPlayerProbe* streak() const { return dynamic_cast<StreakPlayerProbe*>(view->streakPlayer().get()); }
    bool loggedError(const std::string& text) const {
        for (const auto& line : errors())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    ThemeParts parts;
    // The theme's "Animation" resource; none when empty.
    std::string animations;
    // The bar's bundle "Controls", made ready when the screen opens.
    std::vector<std::pair<std::string, std::string>> controlsResources{{"Controls_layout", layout(quad("bar"))}};
    // Further parts of a test's theme: controls beside the others, styles under "Assets",
    // resources of the bundle, and the streak player's "Data" entry.
    std::string extraControls;
    std::string extraStyles;
    std::vector<std::pair<std::string, std::string>> extraResources;
    std::string streakPlayerEntry = R"({"_type": "test.StreakPlayerProbe"})";
    std::shared_ptr<SlotMachineSpec> spec = machine();
    std::shared_ptr<GameSpecs> specs = std::make_shared<GameSpecs>();
    std::shared_ptr<BetableSlotsBetResponseSignal> betResponse = std::make_shared<BetableSlotsBetResponseSignal>();
    std::shared_ptr<SlotsTemplateView> view;
    ErrorReportingReset resetReporting;
    std::shared_ptr<RecordingErrorReporter> reports = RecordingErrorReporter::install();
};

}  // namespace lumi::testing
