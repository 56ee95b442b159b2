// The reel engine's script handlers: what each does with its record, on a reel engine whose
// symbol operations are written down and a screen with a few styles and a sound manager.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <utility>

#include "platform/tween/TweenClock.h"
#include "resources/sounds/MiniSoundManager.h"
#include "slots/dataModel/scriptEngine/SEAnimateInstantiatedStyles.h"
#include "slots/dataModel/scriptEngine/SEAnimateSymbolAction.h"
#include "slots/dataModel/scriptEngine/SEAnimateVisibleSymbolByNameAction.h"
#include "slots/dataModel/scriptEngine/SEClearInstantiatedStyles.h"
#include "slots/dataModel/scriptEngine/SEHideAllSymbolsOnReelAction.h"
#include "slots/dataModel/scriptEngine/SEInstantiateStyleAction.h"
#include "slots/dataModel/scriptEngine/SEInstantiateSymbolAction.h"
#include "slots/dataModel/scriptEngine/SEModifyControlAction.h"
#include "slots/dataModel/scriptEngine/SEPauseMusicAction.h"
#include "slots/dataModel/scriptEngine/SEPlayMusicAction.h"
#include "slots/dataModel/scriptEngine/SEPlaySoundAction.h"
#include "slots/dataModel/scriptEngine/SEReelMatchAction.h"
#include "slots/dataModel/scriptEngine/SEReplaceVisibleSymbolAction.h"
#include "slots/dataModel/scriptEngine/SESetContextValueAction.h"
#include "slots/dataModel/scriptEngine/SEStopMusicAction.h"
#include "slots/dataModel/scriptEngine/SEStopSoundByIdAction.h"
#include "slots/dataModel/scriptEngine/SEStopSoundCollectionAction.h"
#include "slots/dataModel/scriptEngine/SEUnpauseMusicAction.h"
#include "slots/dataModel/scriptEngine/SEWildExpandAction.h"
#include "src/controls/support/SoundRecorder.h"
#include "src/slots/support/ReelEngineBed.h"

namespace lumi {
namespace {

using testing::Lines;

// Looks through the class's own fields first and then up the superclass chain, so a field
// redeclared in a derived class is found before the base's field of that name. The result is null
// when no class in the chain has the name, and callers must check it.
const FieldInfo* findField(const ClassInfo& cls, std::string_view name) {
    for (const ClassInfo* c = &cls; c; c = c->superclass())
        for (const FieldInfo& f : c->ownFields())
            if (f.name == name) return &f;
    return nullptr;
}

// Stream formatting drops trailing zeros, so 0 becomes "0" and 0.4 becomes "0.4", where
// std::to_string would give "0.400000". The expected call lines in the tests rely on this short
// form.
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A reel engine whose symbol operations are written down; the cells it shows are the test's.
class CellsReel : public ReelEngine {
public:
    // One line per recorded operation, in the order the handlers asked for them. Tests that run
    // several cases on one engine clear it between them, since they compare the whole list.
    Lines calls;
    // Keyed by reel and row. A cell without an entry counts as empty, so a test has to fill it
    // through shown() or an insert before a handler can find a symbol there.
    std::map<std::pair<int32_t, int32_t>, std::shared_ptr<BaseSymbol>> cells;

    std::shared_ptr<BaseSymbol> getVisibleSymbolDisplayObject(int32_t reel, int32_t row) override {
        const auto found = cells.find({reel, row});
        return found == cells.end() ? nullptr : found->second;
    }
    // Besides writing the call down, this puts the symbol in the cell, so a test can read it back
    // from cells. The base is not called and the fade is only recorded; a change of alpha seen
    // after an insert therefore comes from the handler itself. The symbol must not be null, as its
    // name is read.
    void insertSymbolAtPosition(const std::shared_ptr<BaseSymbol>& symbol, int32_t reel, int32_t row,
                                double fade) override {
        calls.push_back("insert " + symbol->name() + " " + std::to_string(reel) + " " + std::to_string(row) + " " +
                        number(fade));
        cells[{reel, row}] = symbol;
    }
    void hideSymbolsOnReel(int32_t reel, double seconds) override {
        calls.push_back("hide " + std::to_string(reel) + " " + number(seconds));
    }
    void replaceVisibleSymbol(const std::shared_ptr<Symbol>& oldSymbol, const std::shared_ptr<Symbol>& newSymbol,
                              int32_t reel) override {
        calls.push_back("replace " + oldSymbol->name + " " + newSymbol->name + " " + std::to_string(reel));
    }
    // The names are joined by commas and an absent skin is written as "-", which keeps it apart
    // from a skin that was passed. Names A and S with animation land, reel -1 and skin gold give
    // "animateByName A,S land -1 gold".
    void animateVisibleSymbolsByName(const std::vector<std::string>& names, const std::string& animation, int32_t reel,
                                     std::optional<std::string> skin) override {
        std::string joined;
        for (const auto& n : names) joined += (joined.empty() ? "" : ",") + n;
        calls.push_back("animateByName " + joined + " " + animation + " " + std::to_string(reel) + " " +
                        skin.value_or("-"));
    }
};

// The screen's sound manager over a loader that never answers: a started effect or track is
// listed as playing until stopped; pauses and resumes of the music are written down.
class RecordingSounds : public MiniSoundManager {
public:
    using MiniSoundManager::MiniSoundManager;
    // Holds just the pauses and resumes, in call order. Which tracks are playing is read through
    // music() instead.
    Lines musicCalls;
    // Writes the call down and then lets the real manager act, so its state stays that of an
    // ordinary manager. The same holds for unpauseMusic().
    void pauseMusic() override {
        musicCalls.push_back("pause");
        MiniSoundManager::pauseMusic();
    }
    void unpauseMusic() override {
        musicCalls.push_back("unpause");
        MiniSoundManager::unpauseMusic();
    }
    Lines effects() const {
        Lines out;
        for (const auto& s : playingSounds()) out.push_back(s->name());
        return out;
    }
    Lines music() const {
        Lines out;
        for (const auto& s : playingMusic()) out.push_back(s->name() + "@" + number(s->volumeSetting()));
        return out;
    }
};

// Land2 and Bonus2 are there so that the suffix 2, taken from the reel, leads to an entry other
// than Land or Bonus. Bonus2 gives no volume, and the music test expects it to be listed with 1.
constexpr const char* kSounds = R"({
    "soundList": {"Land": {"url": "sfx/land.mp3"}, "Land2": {"url": "sfx/land2.mp3"},
                  "Coin1": {"url": "sfx/coin1.mp3"}, "Coin2": {"url": "sfx/coin2.mp3"}},
    "soundCollections": {"Coins": {"sounds": [{"soundId": "Coin1"}, {"soundId": "Coin2"}]}},
    "musicList": {"Base": {"url": "music/base.mp3", "volume": 0.8}, "Bonus": {"url": "music/bonus.mp3", "volume": 0.6},
                  "Bonus2": {"url": "music/bonus2.mp3"}}})";

// Fixture that joins a real screen, a sound manager with a known list and a CellsReel. Tests build
// a record from JSON, hand it straight to a handler and then look at the recorded calls, the
// screen's context values, the styles or the sounds. Most of them need no script; the delayed
// action test goes through a script and a stopped symbol instead.
class ReelEngineScriptTest : public testing::ReelEngineBed {
protected:
    // The bundle is made ready before the screen of the same name is created, and the controls are
    // looked up only once the screen has been added and two frames have run. The engine comes last
    // because it is given the clip containers, the screen and the sound manager.
    ReelEngineScriptTest() {
        // A screen of its own: the reel windows, a container and a plain control for styles to
        // go into, and the styles (a frame drawn at alpha 0.8).
        readyBundle("Script", {{"Default_layout",
                                layout(sprite("clip") + "," + sprite("clipFree") + "," + sprite("panel") + "," +
                                       quad("label") + "," +
                                       sprite("Assets", sizedQuad("imgA", 135, 135) + "," + sizedQuad("imgB", 135, 135) +
                                                            "," + sizedQuad("imgWide", 270, 135) + "," +
                                                            stoppable("imgSpin") + "," +
                                                            R"({"cls": "scene.display.Quad", "constructorParams": [{"value": 20}, {"value": 20}], "params": {"name": "frame", "alpha": 0.8}, "customParams": {}})"))}});
        screen = std::make_shared<testing::JournalScreen>("Script");
        add(screen);
        frame(2);
        // The cast gives null for a control that is not a container. The clip containers go on to
        // the engine, and the style tests compare parents with clip and panel by address.
        clip = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->getControl("clip"));
        clipFree = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->getControl("clipFree"));
        panel = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->getControl("panel"));

        sounds->loadSoundListFromData(json::parse(kSounds).value, Value());
        engine = std::make_shared<CellsReel>();
        engine->initialize({clip, clipFree}, screen, bed.scheduler, nullptr, sounds);
        // 405 is three times 135, the cell size that the expected style positions below are worked
        // out with.
        engine->setWindowHeight(405);
        engine->setSpec(spec);
        // The bed's own list shares this engine with the fixture's pointer, so both refer to the
        // same object.
        engines.push_back(engine);
    }
    // The tween clock is global and outlives the fixture. A fade still running at the end of one
    // test would otherwise be advanced by the ticks of the next.
    ~ReelEngineScriptTest() override { TweenClock::global().killAll(); }

    // Frames of 0.1 s on the schedulers and the tween clock.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The tween clock moves before the frame runs. With 0.1 s a step, tick(2) brings a 0.4
            // s fade to its middle, and a further tick(3) takes it to 0.5 s, past its end.
            TweenClock::global().advance(0.1);
            frame();
        }
    }
    // A record of the class from JSON fields, as data would give it.
    template <typename A>
    std::shared_ptr<A> record(const std::string& fields = "{}") {
        // Text that does not parse to an object leaves the record at its defaults, which is also
        // what the default "{}" gives. Tests use that to see how a handler treats absent fields.
        Value data = json::parse(fields).value;
        auto made = std::make_shared<A>();
        if (auto object = data.asObject()) {
            for (const auto& [key, value] : object->members()) {
                const FieldInfo* field = findField(made->reflectedClass(), key.view());
                // A misspelt key, or a field without a setter, fails the test here by name instead
                // of quietly leaving a default in place. The expectation does not end the
                // function, so the check is repeated before the setter is called.
                EXPECT_TRUE(field && field->set) << key.view();
                if (field && field->set) field->set(*made, value);
            }
        }
        return made;
    }
    // Takes a symbol from the engine and places it in the cell directly. Unlike an insert this
    // leaves no line in calls, so setting up a cell does not disturb the expected list. A symbol
    // already in that cell is replaced.
    std::shared_ptr<BaseSymbol> shown(const std::string& name, int32_t reel, int32_t row) {
        auto s = engine->getSymbolDisplayObject(name, reel);
        engine->cells[{reel, row}] = s;
        return s;
    }

    // Static because it is called from a member initialiser, while the fixture is still being
    // built. It needs nothing from the object but the list passed in.
    static std::shared_ptr<sounds::SoundServices> soundServices(Lines& loads) {
        auto services = std::make_shared<sounds::SoundServices>();
        services->resources = std::make_shared<testing::SoundRecorder::Loader>(loads);
        return services;
    }

    // Must stay declared before sounds: members are initialised in the order of declaration, and
    // the initialiser of sounds passes this list on by reference.
    Lines loads;
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>(soundServices(loads));
    std::shared_ptr<DisplayObjectContainer> panel;
    // Kept under its concrete type so that tests can reach calls and cells.
    std::shared_ptr<CellsReel> engine;
};

// The counter of a cell lives in the screen's context under "SEWildExpandStage_" with reel and
// row, and holds the index of the next stage. With stages W and S the first call inserts W and
// leaves 1, the second inserts S and leaves 2, and the third finds 2 past the last index, inserts
// nothing and keeps 2.
TEST_F(ReelEngineScriptTest, a_staged_wild_shows_each_stage_once_per_cell_and_its_counter_outlives_the_spins) {
    auto wild = record<SEWildExpandAction>(R"({"stages": ["W", "S"]})");
    for (int i = 0; i < 3; ++i) engine->scriptWildExpand(*wild, "base", "A", 1, 2);
    EXPECT_EQ(engine->calls, (Lines{"insert W 1 2 0", "insert S 1 2 0"})) << "the third changes nothing";
    EXPECT_EQ(screen->getContextValue("SEWildExpandStage_1_2").asNumber().value_or(-1), 2);
    // A spin does not reset the counter, so the same action on the same cell still has no stage
    // left and the call count stays at two.
    engine->spin();
    engine->scriptWildExpand(*wild, "base", "A", 1, 2);
    EXPECT_EQ(engine->calls.size(), 2u);
    EXPECT_EQ(screen->getContextValue("SEWildExpandStage_1_2").asNumber().value_or(-1), 2) << "after a later spin";

    // Another cell starts at stage 0; a cell of reel or row -1 is none; a script may reset one.
    engine->calls.clear();
    engine->scriptWildExpand(*wild, "base", "A", 2, 1);
    engine->scriptWildExpand(*wild, "base", "A", -1, 1);
    engine->scriptWildExpand(*wild, "base", "A", 2, -1);
    // Writing 0 to the context value is enough to start the cell over: the next call inserts W at
    // 1, 2 again.
    screen->setContextValue("SEWildExpandStage_1_2", Value(0));
    engine->scriptWildExpand(*wild, "base", "A", 1, 2);
    EXPECT_EQ(engine->calls, (Lines{"insert W 2 1 0", "insert W 1 2 0"}));
    // A refused cell must not leave a counter behind either, so the key with row -1 stays unset.
    EXPECT_TRUE(screen->getContextValue("SEWildExpandStage_2_-1").isNullish());
    // The first trace belongs to the first call of the test. It shows the handler, then the
    // record's class, the event, the symbol, the reel and the row.
    EXPECT_EQ(handlerTraces().front(), "scriptWildExpand(SEWildExpandAction, base, A, 1, 2)");
}

// Each case runs a wild with a single stage on cell 0, 0 and then watches the inserted symbol over
// five frames. The delay passed to the insert and the handler's own fade exclude each other: with
// fadeInDuration set, the insert is asked for a fade of 0 even though fadeOutDuration is 0.4.
TEST_F(ReelEngineScriptTest, a_staged_wild_fades_in_and_plays_its_animation_until_the_next_spin) {
    struct Case {
        const char* name;
        const char* fields;
        const char* insert;  // the insert the engine is asked for
        bool ownFade;  // starts at alpha 0 and is on its way two frames (0.2 s) later
        bool animated;
    };
    const Case cases[] = {
        {"no fades", R"({"stages": ["S"]})", "insert S 0 0 0", false, false},
        {"the insert's fade-in", R"({"stages": ["S"], "fadeOutDuration": 0.4})", "insert S 0 0 0.4", false, false},
        {"a fade-in of its own takes over", R"({"stages": ["S"], "fadeOutDuration": 0.4, "fadeInDuration": 0.4})",
         "insert S 0 0 0", true, false},
        {"an animation, evaluated", R"({"stages": ["S"], "animation": "{anim}"})", "insert S 0 0 0", false, true},
        {"an empty animation plays nothing", R"({"stages": ["S"], "animation": ""})", "insert S 0 0 0", false, false},
    };
    // The animation field is an expression: "{anim}" has to turn into "land" before it is played.
    screen->setContextValue("anim", Value("land"));
    for (const Case& c : cases) {
        engine->calls.clear();
        // Every case uses the same cell and has one stage only. Without this reset the counter
        // would stand at 1 after the first case and the later ones would insert nothing.
        screen->setContextValue("SEWildExpandStage_0_0", Value(0));
        // The case that animates is followed by one that expects no animated symbol, so whatever
        // the previous case played is stopped first.
        engine->stopAllAnimationSymbols();
        engine->scriptWildExpand(*record<SEWildExpandAction>(c.fields), "base", "", 0, 0);
        EXPECT_EQ(engine->calls, (Lines{c.insert})) << c.name;
        const auto shownWild = engine->cells[{0, 0}];
        ASSERT_TRUE(shownWild) << c.name;
        // Checked before any time passes. A fade of the handler's own has already set alpha to 0,
        // while in the other cases alpha is 1, because the recorded insert carries out no fade.
        EXPECT_EQ(shownWild->alpha(), c.ownFade ? 0 : 1) << c.name;
        tick(2);
        if (c.ownFade) {
            // At 0.2 s of 0.4 s the value must have left both ends. The wide bounds avoid tying
            // the test to one easing curve.
            EXPECT_GT(shownWild->alpha(), 0.1) << c.name;
            EXPECT_LT(shownWild->alpha(), 0.9) << c.name;
        }
        EXPECT_EQ(engine->animatedSymbols().size(), c.animated ? 1u : 0u) << c.name;
        tick(3);
        EXPECT_NEAR(shownWild->alpha(), 1, 0.01) << c.name;
    }
}

// Runs each case against the real manager and compares what it lists as playing. The cases cover
// the condition, the suffix that is appended to the name, and the stopping of single sounds,
// collections and tracks.
TEST_F(ReelEngineScriptTest, sounds_and_music_reach_the_screens_manager_by_their_suffixed_names_when_their_condition_holds) {
    struct Case {
        const char* name;
        std::function<void(ReelEngine&)> run;
        Lines effects;
        Lines music;
    };
    // These values give the conditions something to evaluate to: 0, the empty text, NaN and false
    // all hold a sound back, as does a name that was never set. The text "0" is not empty and
    // therefore lets it play.
    screen->setContextValue("zero", Value(0));
    screen->setContextValue("emptyText", Value(""));
    screen->setContextValue("notANumber", Value(std::numeric_limits<double>::quiet_NaN()));
    screen->setContextValue("no", Value(false));
    screen->setContextValue("yes", Value("0"));
    // As the script does before it hands an action over.
    screen->setVariable("reel", Value(2));
    // Returns a function, so the record is built and its expressions are evaluated when the case
    // runs and not while the table is filled. Only the pointer to the fields is captured, which is
    // fine for string literals but would dangle for a temporary string.
    auto play = [this](const char* fields) {
        return [this, fields](ReelEngine& e) { e.scriptPlaySound(*record<SEPlaySoundAction>(fields), "base", "", 2, 1); };
    };
    const Case cases[] = {
        {"without when it always plays", play(R"({"sound": "Land"})"), {"Land"}, {}},
        {"when 0", play(R"({"sound": "Land", "when": "{zero}"})"), {}, {}},
        {"when the empty text", play(R"({"sound": "Land", "when": "{emptyText}"})"), {}, {}},
        {"when NaN", play(R"({"sound": "Land", "when": "{notANumber}"})"), {}, {}},
        {"when false", play(R"({"sound": "Land", "when": "{no}"})"), {}, {}},
        {"when none", play(R"({"sound": "Land", "when": "{unset}"})"), {}, {}},
        {"when an expression", play(R"j({"sound": "Land", "when": "(1 + 1)"})j"), {"Land"}, {}},
        {"when the text 0 counts as true", play(R"({"sound": "Land", "when": "{yes}"})"), {"Land"}, {}},
        {"the reel as suffix", play(R"({"sound": "Land", "suffix": "{reel}"})"), {"Land2"}, {}},
        {"music beside the running music",
         [this](ReelEngine& e) {
             e.scriptPlayMusic(*record<SEPlayMusicAction>(R"({"music": "Base"})"), "base", "", 2, 1);
             // With stopAllMusic false, Base goes on and both tracks are listed in the order they
             // were started.
             e.scriptPlayMusic(*record<SEPlayMusicAction>(R"({"music": "Bonus", "stopAllMusic": false})"), "base", "", 2, 1);
         },
         {},
         {"Base@0.8", "Bonus@0.6"}},
        {"music stopping the others by default, suffixed",
         [this](ReelEngine& e) {
             e.scriptPlayMusic(*record<SEPlayMusicAction>(R"({"music": "Base"})"), "base", "", 2, 1);
             // Here stopAllMusic is left out and Base is stopped. The suffix makes "Bonus" into
             // "Bonus2", whose entry has no volume, hence "Bonus2@1".
             e.scriptPlayMusic(*record<SEPlayMusicAction>(R"({"music": "Bonus", "suffix": "{reel}"})"), "base", "", 2, 1);
         },
         {},
         {"Bonus2@1"}},
        {"stop by id, suffixed",
         [this](ReelEngine& e) {
             // Both effects are started so that the result shows which name was used: the suffix 2
             // must stop Land2 and leave Land alone.
             sounds->play("Land");
             sounds->play("Land2");
             e.scriptStopSoundById(*record<SEStopSoundByIdAction>(R"({"sound": "Land", "suffix": "{reel}"})"), "b", "", 2, 1);
         },
         {"Land"},
         {}},
        {"stop a collection",
         [this](ReelEngine& e) {
             sounds->play("Coin1");
             sounds->play("Coin2");
             // Land is not part of Coins, so it has to survive while both members of the
             // collection stop.
             sounds->play("Land");
             e.scriptStopSoundCollection(*record<SEStopSoundCollectionAction>(R"({"sound": "Coins"})"), "b", "", 2, 1);
         },
         {"Land"},
         {}},
        {"a stop whose condition fails",
         [this](ReelEngine& e) {
             sounds->play("Land");
             e.scriptStopSoundById(*record<SEStopSoundByIdAction>(R"({"sound": "Land", "when": "{zero}"})"), "b", "", 2, 1);
         },
         {"Land"},
         {}},
        {"stop one track by name",
         [this](ReelEngine& e) {
             sounds->playMusicFromList("Base", -1, false);
             sounds->playMusicFromList("Bonus", -1, false);
             e.scriptStopMusic(*record<SEStopMusicAction>(R"({"music": "Base"})"), "b", "", 2, 1);
         },
         {},
         {"Bonus@0.6"}},
        {"stop all music without a name",
         [this](ReelEngine& e) {
             sounds->playMusicFromList("Base", -1, false);
             sounds->playMusicFromList("Bonus", -1, false);
             // A record without a music name stops every track, unlike the previous case, where
             // only the named Base stops.
             e.scriptStopMusic(*record<SEStopMusicAction>(), "b", "", 2, 1);
         },
         {},
         {}},
    };
    for (const Case& c : cases) {
        // A started sound stays listed until it is stopped, so each case has to begin by emptying
        // both lists; otherwise its result would include what earlier cases played.
        sounds->stopAllSounds();
        c.run(*engine);
        EXPECT_EQ(sounds->effects(), c.effects) << c.name;
        EXPECT_EQ(sounds->music(), c.music) << c.name;
    }

    // Pause and resume ignore their suffix and keep to their condition.
    engine->scriptPauseMusic(*record<SEPauseMusicAction>(R"({"suffix": "{reel}"})"), "b", "", 2, 1);
    // The condition evaluates to 0, so this call must not reach the manager. Of the three calls
    // just one pause and one resume are written down.
    engine->scriptPauseMusic(*record<SEPauseMusicAction>(R"({"when": "{zero}"})"), "b", "", 2, 1);
    engine->scriptUnpauseMusic(*record<SEUnpauseMusicAction>(R"({"suffix": "x"})"), "b", "", 2, 1);
    EXPECT_EQ(sounds->musicCalls, (Lines{"pause", "unpause"}));
}

// A cell's corner is the reel times the cell width plus hGap, and the row times the cell height
// plus vGap. With gaps of 10 and 5, reel 2 and row 1 give x = 2 * 145 = 290 and y = 1 * 140 = 140;
// reel 1 and row 2 give 145 and 280.
TEST_F(ReelEngineScriptTest, a_style_goes_to_the_cells_corner_or_keeps_its_place_and_stays_listed_until_a_clear) {
    engine->hGap = 10;
    engine->vGap = 5;
    struct Case {
        const char* name;
        const char* fields;
        int32_t reel, row;
        // The expected parent, compared by address. Null means the style is made, placed and
        // listed but added to no container.
        DisplayObjectContainer* parent;
        double x, y;
    };
    const Case cases[] = {
        {"in the reel set's clip container, at the cell's top-left corner", R"({"style": "imgA"})", 2, 1, clip.get(),
         2 * (135 + 10), 1 * (135 + 5)},
        {"reel -1 keeps the style's own place", R"({"style": "imgA"})", -1, 1, clip.get(), 0, 0},
        {"row -1 keeps it too", R"({"style": "imgA"})", 3, -1, clip.get(), 0, 0},
        {"inside a named container", R"({"style": "imgB", "parent": "panel"})", 1, 2, panel.get(), 145, 280},
        {"a parent that is no container: made, not shown", R"({"style": "imgB", "parent": "label"})", 1, 2, nullptr,
         145, 280},
        {"a parent the screen lacks: made, not shown", R"({"style": "imgB", "parent": "nowhere"})", 1, 2, nullptr, 145,
         280},
    };
    // The list is not cleared between cases, so each one must add exactly one entry, and the
    // newest is at the back.
    std::size_t listed = 0;
    for (const Case& c : cases) {
        engine->scriptInstantiateStyleAtPosition(*record<SEInstantiateStyleAction>(c.fields), "base", "S", c.reel, c.row);
        // An assertion that ends the test, because back() on an empty list would be undefined.
        ASSERT_EQ(engine->instantiatedStyles.size(), ++listed) << c.name;
        const auto& style = engine->instantiatedStyles.back();
        EXPECT_EQ(style->parentPointer(), c.parent) << c.name;
        EXPECT_EQ(style->x(), c.x) << c.name;
        EXPECT_EQ(style->y(), c.y) << c.name;
    }
    EXPECT_EQ(handlerTraces().front(), "scriptInstantiateStyleAtPosition(SEInstantiateStyleAction, base, S, 2, 1)");

    // A style the screen has no template for, or none named, is neither made nor listed.
    engine->scriptInstantiateStyleAtPosition(*record<SEInstantiateStyleAction>(R"({"style": "unknown"})"), "b", "", 0, 0);
    engine->scriptInstantiateStyleAtPosition(*record<SEInstantiateStyleAction>(), "b", "", 0, 0);
    EXPECT_EQ(engine->instantiatedStyles.size(), listed);

    // Returned to the pool, a style stays listed until a clear; after it nothing plays.
    const auto first = engine->instantiatedStyles.front();
    screen->returnStyleInstance(first);
    EXPECT_EQ(engine->instantiatedStyles.size(), listed);
    // A clear must cope with a style that has already been returned to the pool. Afterwards the
    // list is empty and the clip container has no children left.
    engine->scriptClearInstantiatedStyles(*record<SEClearInstantiatedStyles>(), "b", "", -1, -1);
    EXPECT_TRUE(engine->instantiatedStyles.empty());
    EXPECT_EQ(clip->numChildren(), 0);
}

// The frame style carries an alpha of 0.8 in the layout, so a fade that ended at 1 or a start that
// ignored the layout would show. An absent duration is NaN, and as NaN compares false with
// everything, it does not count as above 0.
TEST_F(ReelEngineScriptTest, a_style_fades_from_0_to_its_own_alpha_only_for_a_length_above_0) {
    struct Case {
        const char* name;
        const char* fields;
        bool fades;
    };
    const Case cases[] = {
        {"0.4 s", R"({"style": "frame", "fadeInDuration": 0.4})", true},
        {"absent (NaN)", R"({"style": "frame"})", false},
        {"0", R"({"style": "frame", "fadeInDuration": 0})", false},
    };
    for (const Case& c : cases) {
        engine->scriptInstantiateStyleAtPosition(*record<SEInstantiateStyleAction>(c.fields), "base", "", 0, 0);
        const auto style = engine->instantiatedStyles.back();
        // Read before the clock moves: a fading style starts at 0, the others have their full 0.8
        // at once.
        EXPECT_NEAR(style->alpha(), c.fades ? 0 : 0.8, 1e-9) << c.name;
        tick(2);
        if (c.fades) {
            EXPECT_GT(style->alpha(), 0.1) << c.name;
            // The upper bound lies below 0.8, the end of this fade, so a style that had jumped
            // straight to its own alpha would fail here.
            EXPECT_LT(style->alpha(), 0.7) << c.name;
        }
        tick(3);
        EXPECT_NEAR(style->alpha(), 0.8, 0.01) << c.name;
        // Leaves the next case with an empty list and no style of this one on the screen.
        engine->clearAllInstantiatedStyles();
    }
}

TEST_F(ReelEngineScriptTest, styles_animate_in_list_order_with_all_and_loop_and_the_stoppable_ones_are_reached) {
    // The stoppable style plays nothing of its own by name, but the walk reaches every listed
    // style: a clear stops each of them.
    for (int reel : {0, 1})
        engine->scriptInstantiateStyleAtPosition(*record<SEInstantiateStyleAction>(R"({"style": "imgSpin"})"), "b", "",
                                                 reel, 0);
    // The pointers are held here so that the stop counters can still be read after the clear has
    // emptied the engine's list.
    const auto a = std::dynamic_pointer_cast<testing::StoppableSprite>(engine->instantiatedStyles[0]);
    const auto b = std::dynamic_pointer_cast<testing::StoppableSprite>(engine->instantiatedStyles[1]);
    ASSERT_TRUE(a && b);
    engine->scriptAnimateInstantiatedStyles(*record<SEAnimateInstantiatedStyles>(R"({"animation": "glow", "all": true, "loop": true})"),
                                            "b", "", -1, -1);
    engine->scriptClearInstantiatedStyles(*record<SEClearInstantiatedStyles>(), "b", "", -1, -1);
    // At least one stop is asked for, not exactly one, so the test does not depend on how many
    // times a clear stops a style.
    EXPECT_GE(a->stops, 1);
    EXPECT_GE(b->stops, 1);
    const int stopsAfterClear = a->stops;
    engine->scriptAnimateInstantiatedStyles(*record<SEAnimateInstantiatedStyles>(R"({"animation": "glow"})"), "b", "", -1, -1);
    EXPECT_EQ(a->stops, stopsAfterClear) << "an empty list plays nothing";
}

// A row of cases, each with the exact calls the engine should receive; an empty list means the
// handler gave up before reaching it. Reel 0 and row 0 are ordinary cells, while -1 stands for an
// event that has none. A replace or animate by name still passes reel -1 on, whereas instantiate
// and hide do nothing on row -1.
TEST_F(ReelEngineScriptTest, the_cell_and_reel_handlers_pass_their_fields_on_and_skip_what_the_machine_does_not_know) {
    struct Case {
        const char* name;
        std::function<void(CellsReel&)> run;
        Lines calls;
    };
    const Case cases[] = {
        {"instantiate a symbol with its fade",
         [this](CellsReel& e) {
             e.scriptInstantiateSymbolAtPosition(*record<SEInstantiateSymbolAction>(R"({"symbol": "W", "fadeDuration": 0.3})"), "b", "", 4, 2);
         },
         {"insert W 4 2 0.3"}},
        {"instantiate a symbol on the top row of the first reel",
         [this](CellsReel& e) {
             e.scriptInstantiateSymbolAtPosition(*record<SEInstantiateSymbolAction>(R"({"symbol": "B"})"), "b", "", 0, 0);
         },
         {"insert B 0 0 0"}},
        {"instantiate an unknown symbol",
         [this](CellsReel& e) {
             e.scriptInstantiateSymbolAtPosition(*record<SEInstantiateSymbolAction>(R"({"symbol": "Nope"})"), "b", "", 4, 2);
         },
         {}},
        {"instantiate on row -1",
         [this](CellsReel& e) {
             e.scriptInstantiateSymbolAtPosition(*record<SEInstantiateSymbolAction>(R"({"symbol": "W"})"), "b", "", 4, -1);
         },
         {}},
        {"hide over its duration, the row unused",
         [this](CellsReel& e) { e.scriptHideSymbolsOnReel(*record<SEHideAllSymbolsOnReelAction>(R"({"duration": 0.5})"), "b", "", 3, 2); },
         {"hide 3 0.5"}},
        {"hide with the default duration ends at once",
         [this](CellsReel& e) { e.scriptHideSymbolsOnReel(*record<SEHideAllSymbolsOnReelAction>(), "b", "", 3, 0); },
         {"hide 3 0"}},
        {"hide with a negative duration ends at once",
         [this](CellsReel& e) { e.scriptHideSymbolsOnReel(*record<SEHideAllSymbolsOnReelAction>(R"({"duration": -1})"), "b", "", 3, 0); },
         {"hide 3 0"}},
        {"hide under an event without a row",
         [this](CellsReel& e) { e.scriptHideSymbolsOnReel(*record<SEHideAllSymbolsOnReelAction>(R"({"duration": 0.5})"), "b", "", 3, -1); },
         {}},
        {"replace on every reel",
         [this](CellsReel& e) {
             e.scriptReplaceVisibleSymbol(*record<SEReplaceVisibleSymbolAction>(R"({"symbol": "A", "replacement": "W"})"), "b", "", -1, -1);
         },
         {"replace A W -1"}},
        {"replace by an unknown name",
         [this](CellsReel& e) {
             // Both directions are tried in one case: an unknown replacement and an unknown symbol
             // each suffice to drop the call.
             e.scriptReplaceVisibleSymbol(*record<SEReplaceVisibleSymbolAction>(R"({"symbol": "A", "replacement": "Nope"})"), "b", "", 1, 0);
             e.scriptReplaceVisibleSymbol(*record<SEReplaceVisibleSymbolAction>(R"({"symbol": "Nope", "replacement": "A"})"), "b", "", 1, 0);
         },
         {}},
        {"animate visible names, evaluated",
         [this](CellsReel& e) {
             e.scriptAnimateVisibleSymbolByName(*record<SEAnimateVisibleSymbolByNameAction>(R"({"symbol": ["A", "S"], "animation": "{anim}", "skin": "gold"})"), "b", "", -1, -1);
         },
         {"animateByName A,S land -1 gold"}},
        {"animate visible names: an empty list",
         [this](CellsReel& e) {
             // With no names to look for, the engine is not asked at all, even though the
             // animation and the reel are given.
             e.scriptAnimateVisibleSymbolByName(*record<SEAnimateVisibleSymbolByNameAction>(R"({"symbol": [], "animation": "land"})"), "b", "", 2, -1);
         },
         {}},
        {"a reel match",
         [this](CellsReel& e) { e.scriptReelMatch(*record<SEReelMatchAction>(), "b", "", 1, 1); },
         {}},
    };
    // Has to be set before the cases run, because the case that animates by name evaluates
    // "{anim}" at that point and expects "land".
    screen->setContextValue("anim", Value("land"));
    for (const Case& c : cases) {
        engine->calls.clear();
        c.run(*engine);
        EXPECT_EQ(engine->calls, c.calls) << c.name;
    }
    // Traces are written for calls that change nothing as well: the hide on row -1 left no line in
    // calls but is found here. The empty symbol shows as nothing between two commas.
    const Lines traces = handlerTraces();
    EXPECT_NE(std::find(traces.begin(), traces.end(), "scriptHideSymbolsOnReel(SEHideAllSymbolsOnReelAction, b, , 3, -1)"),
              traces.end());
    EXPECT_NE(std::find(traces.begin(), traces.end(),
                        "scriptInstantiateSymbolAtPosition(SEInstantiateSymbolAction, b, , 4, 2)"),
              traces.end());
}

// Only cell 1, 1 is filled. The calls for row 0 and for reel -1 find no symbol there and must
// neither play nor record one, which is checked before the call that does succeed.
TEST_F(ReelEngineScriptTest, animating_a_cell_plays_on_its_symbol_and_records_it_while_an_empty_cell_plays_nothing) {
    const auto spinning = shown("S", 1, 1);
    auto animate = record<SEAnimateSymbolAction>(R"({"animation": "land"})");
    engine->scriptAnimateSymbolAtPosition(*animate, "b", "S", 1, 0);
    engine->scriptAnimateSymbolAtPosition(*animate, "b", "S", -1, 1);
    EXPECT_TRUE(engine->animatedSymbols().empty());
    engine->scriptAnimateSymbolAtPosition(*animate, "b", "S", 1, 1);
    ASSERT_EQ(engine->animatedSymbols().size(), 1u);
    EXPECT_EQ(engine->animatedSymbols().front(), spinning);
    // What the record asked for stops with the rest at the next spin's stopAllAnimationSymbols.
    const auto face = std::dynamic_pointer_cast<testing::StoppableSprite>(spinning->getChildAt(0));
    // The count is taken just before the stop, so that stops from earlier steps do not matter and
    // exactly one more is expected.
    const int before = face->stops;
    engine->stopAllAnimationSymbols();
    EXPECT_EQ(face->stops, before + 1);
}

// Covers two handlers that write to the screen. Setting context values keeps the kinds given, so
// "free" stays a text and 3 a number; modifying a control goes through the properties its class
// lists.
TEST_F(ReelEngineScriptTest, context_values_are_set_as_given_and_controls_only_through_their_listed_properties) {
    screen->setContextValue("half", Value(0.5));
    engine->scriptSetContextValue(*record<SESetContextValueAction>(R"({"context": {"mode": "free", "count": 3}})"), "b", "", -1, -1);
    EXPECT_EQ(screen->getContextValue("mode").asString().value_or(""), "free");
    EXPECT_EQ(screen->getContextValue("count").asNumber().value_or(-1), 3);

    // Evaluated values in key order; a key the control's class does not list, or a value that
    // cannot become the property's kind, is skipped with a debug line and the rest applies.
    const auto label = screen->getControl("label");
    // Emptied so that the debug lines counted below come from this one call.
    bed.console->lines.clear();
    // Of these keys, x ends at 20 and alpha becomes 0.5 from the context value. "dispose" is not a
    // listed property and an object cannot become the visible flag, so those two are skipped and
    // the label stays visible and undisposed.
    engine->scriptModifyControl(*record<SEModifyControlAction>(R"({"id": "label", "properties": {"x": 10, "dispose": true, "alpha": "{half}", "visible": {"a": 1}, "x": 20}})"), "b", "", -1, -1);
    EXPECT_EQ(label->x(), 20) << "the later key wins";
    EXPECT_EQ(label->alpha(), 0.5);
    EXPECT_TRUE(label->visible());
    EXPECT_FALSE(label->isDisposed());
    const Lines debugs = bed.consoleLines("DEBUG");
    std::size_t skipped = 0;
    // rfind with position 0 tests whether the line starts with the prefix, and the resulting bool
    // adds 0 or 1 to the count.
    for (const auto& line : debugs) skipped += line.rfind("scriptModifyControl: label.", 0) == 0;
    EXPECT_EQ(skipped, 2u) << ::testing::PrintToString(debugs);

    // A control the screen lacks: one debug line, the script goes on.
    bed.console->lines.clear();
    engine->scriptModifyControl(*record<SEModifyControlAction>(R"({"id": "missing", "properties": {"x": 1}})"), "b", "", -1, -1);
    EXPECT_EQ(bed.consoleLines("DEBUG"), (Lines{"scriptModifyControl: no control missing"}));
}

// Time decides each step: the animation is due at 0.3 s and the insert at 0.5 s. After tick(4), at
// 0.4 s, only the first has run; after tick(5) more, at 0.9 s, the second would have run too if
// the engine had not been destroyed.
TEST_F(ReelEngineScriptTest, a_delayed_action_acts_on_what_the_cell_shows_then_and_dies_with_the_engine) {
    engine->setScriptEngine(script(R"({"symbolStoppedEvents": [{"reelSet": "*", "symbol": "*", "reel": "*", "row": "*",
        "what": [{"_type": "dataModel.scriptEngine.SEAnimateSymbolAction", "animation": "land", "delay": 0.3},
                 {"_type": "dataModel.scriptEngine.SEInstantiateSymbolAction", "symbol": "W", "delay": 0.5}]}]})"));
    const auto first = shown("A", 2, 1);
    engine->onSymbolStopped(first, 2, 1);
    // Puts another symbol in the cell while both actions are waiting, so the test can tell a
    // lookup at the time of running from one at the time of the stop.
    const auto later = shown("S", 2, 1);
    tick(4);
    ASSERT_EQ(engine->animatedSymbols().size(), 1u);
    EXPECT_EQ(engine->animatedSymbols().front(), later) << "the cell's symbol when the action ran";
    // The insert would leave a line here, while animating a symbol leaves none, so an empty list
    // shows that the insert is still pending.
    EXPECT_EQ(engine->calls, (Lines{}));
    engine->destroy();
    tick(5);
    EXPECT_EQ(engine->calls, (Lines{})) << "the pending insert died with the symbol scheduler";
}

}  // namespace
}  // namespace lumi
