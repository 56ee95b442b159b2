// The reel engine's settings, set-up order, reel sets, geometry, symbol objects and pools,
// styles and its end.

#include "slots/util/ReelEngine.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "core/schedule/ProcessManager.h"
#include "screen/util/DataModelClasses.h"
#include "slots/dataModel/scriptEngine/SEAnimateInstantiatedStyles.h"
#include "slots/dataModel/scriptEngine/SEAnimateSymbolAction.h"
#include "slots/dataModel/scriptEngine/SEAnimateVisibleSymbolByNameAction.h"
#include "slots/dataModel/scriptEngine/SEClearInstantiatedStyles.h"
#include "slots/dataModel/scriptEngine/SEFinishAction.h"
#include "slots/dataModel/scriptEngine/SEHideAllSymbolsOnReelAction.h"
#include "slots/dataModel/scriptEngine/SEInstantiateStyleAction.h"
#include "slots/dataModel/scriptEngine/SEInstantiateSymbolAction.h"
#include "slots/dataModel/scriptEngine/SEModifyControlAction.h"
#include "slots/dataModel/scriptEngine/SEPauseMusicAction.h"
#include "slots/dataModel/scriptEngine/SEPlayAnimationAction.h"
#include "slots/dataModel/scriptEngine/SEPlayMusicAction.h"
#include "slots/dataModel/scriptEngine/SEPlaySoundAction.h"
#include "slots/dataModel/scriptEngine/SEReelMatchAction.h"
#include "slots/dataModel/scriptEngine/SEReplaceVisibleSymbolAction.h"
#include "slots/dataModel/scriptEngine/SESetContextValueAction.h"
#include "slots/dataModel/scriptEngine/SEStickyWildAction.h"
#include "slots/dataModel/scriptEngine/SEStopMusicAction.h"
#include "slots/dataModel/scriptEngine/SEStopSoundByIdAction.h"
#include "slots/dataModel/scriptEngine/SEStopSoundCollectionAction.h"
#include "slots/dataModel/scriptEngine/SEUnpauseMusicAction.h"
#include "slots/dataModel/scriptEngine/SEWildExpandAction.h"
#include "slots/util/ReelEngineClasses.h"
#include "src/slots/support/ReelEngineBed.h"

namespace lumi {

// A reel class as data names it, with nothing of its own.
class DataReel : public ReelEngine {
    // Declares the classInfo() that is defined just below; the class adds no settings, so whatever
    // the data sets on it is inherited.
    LUMI_RECORD(DataReel)
};

// A function-local static: the record is built on the first call and later calls return the same
// object. Extending ReelEngine is what lets the data reach settings that DataReel does not
// declare.
const ClassInfo& DataReel::classInfo() {
    static const ClassInfo info = RecordClass<DataReel>("test.DataReel").extends<ReelEngine>().build();
    return info;
}

namespace {

using testing::Lines;

// A reel class that writes its hooks down with what the engine holds at that moment.
class HookedReel : public ReelEngine {
public:
    // One line per hook call, in call order. The tests clear it between steps, so an expectation
    // covers only the calls made since then.
    std::vector<std::string> hooks;

protected:
    // Writes both sizes because they tell where in set-up the hook runs: heights already filled,
    // but no reels selected yet.
    void onSpecSet() override {
        hooks.push_back("onSpecSet heights=" + std::to_string(columnHeights.size()) +
                        " reels=" + std::to_string(numReels()));
    }
    // The previous index comes first and the new one second, and the reel count is that of the new
    // set, so the line shows that the switch is complete when the hook runs.
    void onReelSet() override {
        hooks.push_back("onReelSet " + std::to_string(previousReelSetIndex()) + "->" + std::to_string(getReelSetIndex()) +
                        " reels=" + std::to_string(numReels()));
    }
    // The flag is written only when true, so a line without the suffix means a plain change of
    // symbol set.
    void onSymbolSet(bool clear) override {
        hooks.push_back("onSymbolSet " + std::to_string(symbolSetIndex()) + (clear ? " clear" : ""));
    }
};

class ReelEngineTest : public testing::ReelEngineBed {};

// The engine is built from JSON through the screen, not by a constructor, so this covers the path
// from a class name in the data to typed fields on the object. The same engine then gets its spec,
// to show that data settings outlive set-up.
TEST_F(ReelEngineTest, a_reel_entry_of_the_data_sets_the_settings_by_name_and_the_rest_keep_their_defaults) {
    ClassRegistry::shared().add(DataReel::classInfo());
    // The name has to be known in two places: the shared record registry above and this registry
    // of buildable data models. The check avoids adding it twice when the registry already knows
    // it.
    if (!registry->findClass("test.DataReel"))
        registry->add(ReflectClassBuilder<DataReel>("test.DataReel").group(kDataModels).extends<ReelEngine>());
    screen->data().createDataModels(Value(json::parse(R"({"reelEngine": {"_type": "test.DataReel",
        "symbolWidth": 100, "vGap": 4, "msBetweenReelStops": 250, "symbolSortTieBreaker": "bottom",
        "columnOffsets": [0.5, 1], "swapWildSymbolImageName": "WildSwap", "enableFakeAnticipation": true,
        "reelSetStopOrder": {"base": [2, 0, 1]}, "columnHeights": [3, 2, 3, 2, 3]}})")
                                            .value));
    // The cast to DataReel, and not to ReelEngine, proves that the class named by _type was built.
    // It gives null on failure, and the assertion then prints the collected errors.
    auto engine = std::dynamic_pointer_cast<DataReel>(screen->getDataModel("reelEngine"));
    ASSERT_TRUE(engine) << ::testing::PrintToString(errors());
    engines.push_back(engine);
    EXPECT_EQ(engine->symbolWidth(), 100);
    // Half sizes follow the configured size: a width of 100 gives 50, while the untouched height
    // of 135 gives 67.5 further down, so the halving must not be done in integers.
    EXPECT_DOUBLE_EQ(engine->halfSymbolWidth(), 50);
    EXPECT_EQ(engine->vGap, 4);
    EXPECT_DOUBLE_EQ(engine->msBetweenReelStops, 250);
    EXPECT_EQ(engine->symbolSortTieBreaker, "bottom");
    EXPECT_EQ(engine->columnOffsets, (std::vector<double>{0.5, 1}));
    EXPECT_EQ(engine->swapWildSymbolImageName, "WildSwap");
    EXPECT_TRUE(engine->enableFakeAnticipation);
    // The lookup returns a pointer, null for a set without an entry, so it is asserted before the
    // next line dereferences it.
    ASSERT_TRUE(engine->stopOrderFor("base"));
    EXPECT_EQ(*engine->stopOrderFor("base"), (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(engine->stopOrderFor("free"), nullptr);
    // Untouched settings keep their defaults.
    EXPECT_DOUBLE_EQ(engine->defaultSpinTime, 1);
    EXPECT_DOUBLE_EQ(engine->msBetweenFreeSpins, 500);
    EXPECT_EQ(engine->symbolHeight(), 135);
    EXPECT_DOUBLE_EQ(engine->halfSymbolHeight(), 67.5);
    EXPECT_EQ(engine->hGap, 0);
    EXPECT_EQ(engine->visibleRowCountPadding, 1);

    // Given column heights stay when the spec comes; the expressions read the engine by name.
    engine->initialize({clip}, screen, bed.scheduler, nullptr, nullptr);
    // The spec's first set has five reels, and an engine without heights of its own gets 3 for
    // each. Here the data's 3, 2, 3, 2, 3 must survive that filling.
    engine->setSpec(spec);
    EXPECT_EQ(engine->columnHeights, (std::vector<int32_t>{3, 2, 3, 2, 3}));
    // The fallback of -1 can't equal an expected value, so an expression that yields no number
    // fails the check.
    EXPECT_EQ(screen->evaluate(Value("(reelEngine.numReels)")).asNumber().value_or(-1), 5);
    EXPECT_EQ(screen->evaluate(Value("(reelEngine.symbolWidth)")).asNumber().value_or(-1), 100);

    // The defaults of an engine data did not touch.
    ReelEngine plain;
    EXPECT_EQ(plain.symbolSortTieBreaker, "top");
    EXPECT_FALSE(plain.enableFakeAnticipation);
    EXPECT_FALSE(plain.reelSetStopOrder);
    EXPECT_EQ(plain.symbolWidth(), 135);
    EXPECT_DOUBLE_EQ(plain.halfSymbolWidth(), 67.5);
}

// Follows an engine from creation through its spec to changes of reel set and symbol set, reading
// the hook lines to check order as well as result. The last part covers the per-spin lists of
// locks and matches.
TEST_F(ReelEngineTest, set_up_makes_the_schedulers_fills_the_heights_and_selects_set_0_after_the_hook) {
    auto engine = makeEngine<HookedReel>();
    // Both schedulers are already registered under their names before any spec is set, and the
    // engine hands out the same objects that the names lead to.
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("ReelEngine_Reels"), engine->reelProcessManager());
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("ReelEngine_Symbols"), engine->symbolProcessManager());
    ASSERT_TRUE(engine->symbolProcessManager());
    engine->setSpec(spec);
    EXPECT_EQ(engine->columnHeights, (std::vector<int32_t>{3, 3, 3, 3, 3}));
    // Heights come first, then the spec hook while there are still no reels, then set 0. The first
    // selection reads 0->0 because the previous index also starts at 0.
    EXPECT_EQ(engine->hooks, (std::vector<std::string>{"onSpecSet heights=5 reels=0", "onReelSet 0->0 reels=5"}));

    // Reel sets: beyond the spec's sets nothing changes; 1 and back keeps the previous one.
    engine->hooks.clear();
    // One index just past the last set and one below the first: a refused index must neither run
    // the hook nor move the current index.
    for (const int32_t beyond : {2, -1}) engine->setReelSet(beyond);
    EXPECT_TRUE(engine->hooks.empty());
    EXPECT_EQ(engine->getReelSetIndex(), 0);
    engine->setReelSet(1);
    EXPECT_EQ(engine->numReels(), 3);
    // Set 1 has three reels, so the five counted here belong to set 0: the reels of the set just
    // left stay readable after the switch.
    EXPECT_EQ(engine->previousReelSet().size(), 5u);
    engine->setReelSet(0);
    EXPECT_EQ(engine->hooks, (std::vector<std::string>{"onReelSet 0->1 reels=3", "onReelSet 1->0 reels=5"}));

    // Symbol sets: the active index does nothing, also with the flag.
    engine->hooks.clear();
    // Set 0 is active from the start, so neither call is a change. The clear flag alone doesn't
    // force the hook.
    engine->setSymbolSetIndex(0);
    engine->setSymbolSetIndex(0, true);
    EXPECT_TRUE(engine->hooks.empty());
    engine->setSymbolSetIndex(1, true);
    // Repeats the call above, and the single hook line expected next shows that the second one was
    // dropped.
    engine->setSymbolSetIndex(1, true);
    EXPECT_EQ(engine->hooks, (std::vector<std::string>{"onSymbolSet 1 clear"}));

    // Locks and matches.
    engine->initializeReelLocks(std::vector<int32_t>{3, 1});
    EXPECT_EQ(engine->reelLocks, (std::vector<int32_t>{1, 3}));
    engine->initializeReelLocks(std::vector<int32_t>{});
    EXPECT_TRUE(engine->reelLocks.empty());
    // Puts a lock back first, so that the next call has something to clear. An absent list must
    // empty the locks just as an empty list does.
    engine->initializeReelLocks(std::vector<int32_t>{4});
    engine->initializeReelLocks(std::nullopt);
    EXPECT_TRUE(engine->reelLocks.empty());
    // One entry per reel, each starting at -1.
    engine->initializeReelMatches(5);
    EXPECT_EQ(engine->reelMatches, (std::vector<int32_t>{-1, -1, -1, -1, -1}));
}

// Joins an engine to a script and checks which action handlers it adds, then runs a delayed rule
// while the reels are paused. The last part takes the script away again.
TEST_F(ReelEngineTest, the_script_is_started_with_the_machine_and_gets_the_engines_handlers_after_the_screens) {
    auto engine = makeEngine();
    engine->setSpec(spec);
    // The only rule always matches in its phase. Its control action waits 0.5 before setting the
    // clip's alpha, so the change can show only if some scheduler keeps running.
    auto scriptEngine = script(R"({"rules": [{"name": "later", "phase": "phase_reels_stopped",
        "when": {"_type": "dataModel.scriptEngine.SETrueCondition"},
        "what": [{"_type": "dataModel.scriptEngine.SEModifyControlAction", "delay": 0.5, "id": "clip",
                  "properties": {"alpha": 0.5}},
                 {"_type": "dataModel.scriptEngine.SEFinishAction", "delay": 0.5}]}]})");
    ASSERT_TRUE(scriptEngine);
    // The screen's own handler, registered first, stays.
    int played = 0;
    // Registered before setScriptEngine, as the order matters here: the engine adds its handlers
    // to a script that already has one.
    scriptEngine->registerActionFunction(SEPlayAnimationAction::classInfo(),
                                         [&played](const std::shared_ptr<SEAction>&, const std::string&,
                                                   const std::string&, int32_t, int32_t) { ++played; });
    engine->setScriptEngine(scriptEngine);
    // The action classes that must have a handler once the script is attached. The count is
    // checked separately, so a class dropped from this list is noticed.
    const ClassInfo* handled[] = {&SEWildExpandAction::classInfo(), &SEReelMatchAction::classInfo(), &SEInstantiateStyleAction::classInfo(), &SEInstantiateSymbolAction::classInfo(), &SEHideAllSymbolsOnReelAction::classInfo(), &SEAnimateSymbolAction::classInfo(), &SEAnimateInstantiatedStyles::classInfo(), &SEClearInstantiatedStyles::classInfo(), &SEAnimateVisibleSymbolByNameAction::classInfo(), &SEReplaceVisibleSymbolAction::classInfo(), &SEPlaySoundAction::classInfo(), &SEStopSoundByIdAction::classInfo(), &SEStopSoundCollectionAction::classInfo(), &SEPlayMusicAction::classInfo(), &SEStopMusicAction::classInfo(), &SEPauseMusicAction::classInfo(), &SEUnpauseMusicAction::classInfo(), &SESetContextValueAction::classInfo(), &SEModifyControlAction::classInfo()};
    EXPECT_EQ(std::size(handled), 19u);
    // The class name is added to the message because the loop would otherwise not tell which
    // handler is absent.
    for (const ClassInfo* cls : handled) EXPECT_TRUE(scriptEngine->hasActionFunction(*cls)) << cls->fullName();
    EXPECT_TRUE(scriptEngine->hasActionFunction(SEFinishAction::classInfo()));
    EXPECT_FALSE(scriptEngine->hasActionFunction(SEStickyWildAction::classInfo())) << "the screen's to register";
    // Delayed actions run on the symbol scheduler, which pausing the engine leaves running.
    engine->pause();
    EXPECT_TRUE(engine->reelProcessManager()->paused());
    EXPECT_FALSE(engine->symbolProcessManager()->paused());
    // The result is true because a rule matched; the same call further down returns false once the
    // script is gone.
    EXPECT_TRUE(engine->runScriptEngineRules(ScriptEngine::PHASE_REELS_STOPPED, "base", {}, {}));
    frame(6);
    EXPECT_EQ(clip->alpha(), 0.5) << "the delayed action ran";
    engine->resume();
    EXPECT_FALSE(engine->reelProcessManager()->paused());

    // No script: no rules run, and none is kept.
    engine->setScriptEngine(nullptr);
    EXPECT_FALSE(engine->scriptEngine());
    EXPECT_FALSE(engine->runScriptEngineRules(ScriptEngine::PHASE_REELS_STOPPED, "base", {}, {}));
    EXPECT_EQ(played, 0);
}

// Builds symbol objects directly, bypassing the pools except where getSymbolDisplayObject is
// called, and checks both the finished object and the three ways of getting nothing: an unknown
// symbol, an empty image name and an image without a style.
TEST_F(ReelEngineTest, a_symbol_object_is_its_style_sized_and_pivoted_on_it_and_an_unknown_name_makes_nothing) {
    auto engine = makeEngine();
    engine->setSpec(spec);
    auto wild = engine->makeSymbolDisplayObject("W", 2);
    ASSERT_TRUE(wild);
    EXPECT_EQ(wild->name(), "W");
    EXPECT_EQ(wild->spec, spec->getSymbolByName("W"));
    // The size comes from the style and not from the engine's symbol width of 135: this image is
    // 270 wide. The pivot is half of each side, 135 and 67.5, so a symbol is placed by its centre.
    EXPECT_DOUBLE_EQ(wild->width(), 270);
    EXPECT_DOUBLE_EQ(wild->height(), 135);
    EXPECT_DOUBLE_EQ(wild->pivotX(), 135);
    EXPECT_DOUBLE_EQ(wild->pivotY(), 67.5);
    // Touch is off on the symbol and on its image.
    EXPECT_FALSE(wild->touchable());
    ASSERT_EQ(wild->numChildren(), 1);
    const auto& image = wild->getChildAt(0);
    EXPECT_EQ(image->name(), "W");
    EXPECT_FALSE(image->touchable());
    EXPECT_DOUBLE_EQ(image->scaleX(), 1);
    // Uncached: every object has an image of its own, and the screen's pool tracks none.
    auto second = engine->makeSymbolDisplayObject("W", 2);
    // Two live symbols of the same name must not share an image, since a display object can have
    // only one parent.
    EXPECT_NE(second->getChildAt(0), image);
    EXPECT_EQ(screen->styleTemplates().usedCount("imgWide"), 0u);

    EXPECT_FALSE(engine->makeSymbolDisplayObject("Nope", 0));
    EXPECT_FALSE(engine->getSymbolDisplayObject("Nope", 0));
    EXPECT_FALSE(engine->makeSymbolImage("", 0));
    // A symbol whose image the layout has no style for: nothing, reported once.
    EXPECT_FALSE(engine->getSymbolDisplayObject("X", 0));
    // A second request on another reel fails as well but adds no report, so an image that can't be
    // made doesn't flood the error log. The failure must leave nothing in the pool either.
    EXPECT_FALSE(engine->getSymbolDisplayObject("X", 1));
    ASSERT_EQ(errorReports->reports.size(), 1u);
    EXPECT_NE(errorReports->reports[0].details.find("imgMissing"), std::string::npos);
    EXPECT_EQ(engine->pooledCount(0, "X"), 0u);
}

// Walks symbols in and out of the pools by object identity: a pointer equal to an earlier one
// means reuse, a different one means a new object. The counts show which pool a returned symbol
// went to.
TEST_F(ReelEngineTest, pools_give_back_by_symbol_set_and_key_and_a_warm_pool_makes_no_new_objects) {
    auto engine = makeEngine();
    engine->setSpec(spec);

    // Reel -1 has a pool of its own.
    auto loose = engine->getSymbolDisplayObject("A", -1);
    EXPECT_EQ(loose->reelIndex, -1);
    engine->returnSymbolDisplayObject(loose);
    // The key for reel -1 is the name followed by the index, "A-1", while symbols made for a reel
    // are kept under the bare name.
    EXPECT_EQ(engine->pooledCount(0, "A-1"), 1u);
    auto onReel = engine->getSymbolDisplayObject("A", 0);
    EXPECT_NE(onReel, loose) << "a reel request never takes a symbol made for no reel";
    // Takes the only object out of "A-1" again, so that pool is empty for the checks that follow.
    EXPECT_EQ(engine->getSymbolDisplayObject("A", -1), loose);
    engine->returnSymbolDisplayObject(onReel);
    // At this point onReel lies in pool "A" and "A-1" is empty, so a new object has to be made
    // although a free one of the same name exists.
    EXPECT_NE(engine->getSymbolDisplayObject("A", -1), onReel) << "nor the other way round";
    // Reel symbols share one pool per name, whichever reel they came from.
    EXPECT_EQ(engine->getSymbolDisplayObject("A", 0), onReel);
    engine->returnSymbolDisplayObject(onReel);
    // Made for reel 0 and now handed out for reel 4.
    EXPECT_EQ(engine->getSymbolDisplayObject("A", 4), onReel);
    engine->returnSymbolDisplayObject(onReel);
    EXPECT_EQ(engine->getSymbolDisplayObject("A", 0), onReel);

    // Made under symbol set 1, it goes back to pool 1 after the switch to 0.
    engine->setSymbolSetIndex(1);
    auto freeSpinSymbol = engine->getSymbolDisplayObject("B", 3);
    // The symbol remembers the set it was made under. The return below goes by this stored index,
    // not by the engine's active one; otherwise it would end up among the symbols of set 0.
    EXPECT_EQ(freeSpinSymbol->symbolSetIndex, 1);
    engine->setSymbolSetIndex(0);
    engine->returnSymbolDisplayObject(freeSpinSymbol);
    EXPECT_EQ(engine->pooledCount(1, "B"), 1u);
    EXPECT_EQ(engine->pooledCount(0, "B"), 0u);
    // Pool 0 has no "B", and the free one in pool 1 must not be used for it.
    EXPECT_NE(engine->getSymbolDisplayObject("B", 3), freeSpinSymbol);

    // Fetched again: detached when returned, its animations stopped when fetched, and its
    // position, alpha, scale and rotation as it was left; the last returned comes first.
    auto scatter = engine->getSymbolDisplayObject("S", 1);
    auto image = std::dynamic_pointer_cast<testing::StoppableSprite>(scatter->getChildAt(0));
    ASSERT_TRUE(image);
    // Stops are compared with this count rather than with zero, because getting the symbol may
    // already have stopped it.
    const int stopsBefore = image->stops;
    clip->addChild(scatter);
    scatter->setX(40);
    scatter->setAlpha(0.5);
    scatter->setScale(2);
    scatter->setRotation(1);
    // Fetched while scatter is still out, so these are two different objects. Returning other
    // first and scatter second lets the next two fetches prove the order: scatter, then other.
    auto other = engine->getSymbolDisplayObject("S", 1);
    engine->returnSymbolDisplayObject(other);
    engine->returnSymbolDisplayObject(scatter);
    // Returning takes the symbol out of its parent but doesn't dispose it, as it has to be usable
    // again.
    EXPECT_EQ(scatter->parent(), nullptr);
    EXPECT_FALSE(scatter->isDisposed());
    auto again = engine->getSymbolDisplayObject("S", 4);
    EXPECT_EQ(again, scatter);
    EXPECT_EQ(image->stops, stopsBefore + 1);
    // None of these are reset, so whoever fetches a symbol must set its position, alpha, scale and
    // rotation before showing it.
    EXPECT_DOUBLE_EQ(again->x(), 40);
    EXPECT_DOUBLE_EQ(again->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(again->scaleX(), 2);
    EXPECT_DOUBLE_EQ(again->rotation(), 1);
    EXPECT_EQ(engine->getSymbolDisplayObject("S", 4), other);

    // Given back twice, a symbol still lies in its pool once.
    engine->returnSymbolDisplayObject(again);
    engine->returnSymbolDisplayObject(again);
    // Only the one object counts here, because other was fetched above and is still out. A second
    // entry would hand the same symbol to two cells.
    EXPECT_EQ(engine->pooledCount(0, "S"), 1u);
    // Null is accepted and ignored; reaching the next line is the whole check.
    engine->returnSymbolDisplayObject(nullptr);

    // A warm pool: once every symbol has been seen, a second round of the same cells makes no
    // symbol object.
    int made = 0;
    // The constructor takes a factory for symbol objects, which makes each creation countable.
    auto counting = std::make_shared<ReelEngine>([&made] {
        ++made;
        return std::make_shared<BaseSymbol>();
    });
    counting->initialize({clip}, screen, bed.scheduler, nullptr, nullptr);
    engines.push_back(counting);
    counting->setSpec(spec);
    std::vector<std::shared_ptr<BaseSymbol>> rounds[2];
    for (auto& round : rounds) {
        // Six names on five reels make 30 fetches. A and B appear twice, so their pools must grow
        // to 10 each, while W and S need 5 each: 10 + 10 + 5 + 5 = 30.
        for (const char* name : {"A", "B", "W", "S", "A", "B"})
            for (int reel = 0; reel < 5; ++reel) round.push_back(counting->getSymbolDisplayObject(name, reel));
        // Symbols go back only after the whole round has been fetched. Returning each at once
        // would let one object serve several cells and make fewer than 30.
        for (const auto& s : round) counting->returnSymbolDisplayObject(s);
    }
    EXPECT_EQ(made, 30);
    // Compared as sets because a pool gives out the last returned first, so the second round holds
    // the same objects in a different order.
    EXPECT_EQ(std::set<std::shared_ptr<BaseSymbol>>(rounds[1].begin(), rounds[1].end()),
              std::set<std::shared_ptr<BaseSymbol>>(rounds[0].begin(), rounds[0].end()));
}

// Runs one engine through several gaps and window heights. The expected offsets equal 1 minus
// window height over column height, so they are shares of the column's own height and not pixels.
TEST_F(ReelEngineTest, the_window_offset_centres_a_short_column_and_is_0_for_a_full_one) {
    auto engine = makeEngine();
    // Set before the spec, which would otherwise fill in full columns.
    engine->columnHeights = {2, 3, 1, 3, 3};
    engine->setSpec(spec);
    struct Case {
        int32_t reel;
        int32_t vGap;
        double window;
        double offset;
    };
    // Worked through: two rows are 270 px, and 1 - 405 / 270 = -0.5; one row is 135 px, and 1 -
    // 405 / 135 = -2. With a gap of 10, two rows are 280 px, and 1 - 420 / 280 is -0.5 again.
    const Case cases[] = {
        {0, 0, 405, -0.5},   // 2 rows of 135 in 405 px
        {1, 0, 405, 0},      // the column fills the window
        {2, 0, 405, -2},     // 1 row
        {1, 10, 425, 0},     // gaps count: 3 x 135 + 2 x 10
        {0, 10, 420, -0.5},  // 280 px in 420
        {9, 0, 405, 0},      // no such reel
    };
    for (const Case& c : cases) {
        // Gap and window height stay on the shared engine, so both are set for each case before
        // the offset is read.
        engine->vGap = c.vGap;
        engine->setWindowHeight(c.window);
        EXPECT_NEAR(engine->getWindowOffset(c.reel), c.offset, 1e-12) << c.reel << " " << c.vGap;
    }
    // Has a two-row column but was never given a window height; the offset must then be 0.
    ReelEngine noWindow;
    noWindow.columnHeights = {2};
    EXPECT_EQ(noWindow.getWindowOffset(0), 0);
}

// First an engine initialized with no containers at all, then one that has them, using the same
// calls on both.
TEST_F(ReelEngineTest, without_clip_containers_adding_and_sorting_do_nothing) {
    auto engine = std::make_shared<ReelEngine>();
    engine->initialize({}, screen, bed.scheduler, nullptr, nullptr);
    engines.push_back(engine);
    engine->setSpec(spec);
    EXPECT_EQ(engine->getClipContainer(0), nullptr);
    auto symbol = engine->getSymbolDisplayObject("A", 0);
    // With no container to go to, the symbol just stays without a parent, and sorting container 0
    // must also return quietly.
    engine->addChildToClipContainer(0, symbol);
    EXPECT_EQ(symbol->parent(), nullptr);
    engine->sortClipContainer(0);

    // With them: the set's container, the reel ignored; sorted by the engine's tie-breaker.
    auto withClips = makeEngine();
    withClips->setSpec(spec);
    // The first argument picks the container by reel set, so set 1 gives the second one; set 2 has
    // none and gives null.
    EXPECT_EQ(withClips->getClipContainer(1, 4), clipFree);
    EXPECT_EQ(withClips->getClipContainer(2), nullptr);
    auto low = withClips->getSymbolDisplayObject("A", 0), high = withClips->getSymbolDisplayObject("B", 0);
    // Centres of rows 135 high: 202.5 is the second row and 67.5 the first, so low is the one
    // further down the screen.
    low->setY(202.5);
    high->setY(67.5);
    withClips->addChildToClipContainer(0, low);
    withClips->addChildToClipContainer(0, high);
    // With "bottom" the lower symbol comes first among the children; with "top" the upper one
    // does. The setting is read at each sort, so changing it takes effect on the next call.
    withClips->symbolSortTieBreaker = "bottom";
    withClips->sortClipContainer(0);
    EXPECT_EQ(clip->getChildIndex(low.get()), 0);
    withClips->symbolSortTieBreaker = "top";
    withClips->sortClipContainer(0);
    EXPECT_EQ(clip->getChildIndex(high.get()), 0);
}

// Covers two things the engine remembers: the symbols it has animated, until they are stopped, and
// the anticipation names copied from the spec.
TEST_F(ReelEngineTest, recorded_animations_stop_together_and_anticipation_names_are_copied_once) {
    auto engine = makeEngine();
    engine->setSpec(spec);
    auto first = engine->getSymbolDisplayObject("S", 0), second = engine->getSymbolDisplayObject("S", 1);
    auto stops = [](const std::shared_ptr<BaseSymbol>& s) {
        return std::dynamic_pointer_cast<testing::StoppableSprite>(s->getChildAt(0))->stops;
    };
    // Counts taken before animating, so that stops from fetching the symbols are left out.
    const int a = stops(first), b = stops(second);
    // Once with a named animation and once without; both must be recorded for the common stop.
    engine->animateSymbol(first, std::string("land"));
    engine->animateSymbol(second);
    EXPECT_EQ(engine->animatedSymbols().size(), 2u);
    engine->stopAllAnimationSymbols();
    EXPECT_EQ(stops(first), a + 1);
    EXPECT_EQ(stops(second), b + 1);
    EXPECT_TRUE(engine->animatedSymbols().empty());
    // The list is empty by now, so this call must not reach the symbols again.
    engine->stopAllAnimationSymbols();
    EXPECT_EQ(stops(first), a + 1) << "forgotten once stopped";

    engine->findSymbolNames();
    // Changes the spec after the first copy. The second call finds names already held and keeps
    // them, so the engine still answers with S and not A.
    spec->scatterAnticipationSymbolNames = {"A"};
    spec->bonusAnticipationSymbolNames = {};
    engine->findSymbolNames();
    EXPECT_EQ(engine->scatterAnticipationSymbolNames(), (std::vector<std::string>{"S"}));
    EXPECT_EQ(engine->bonusAnticipationSymbolNames(), (std::vector<std::string>{"W"}));
    EXPECT_EQ(engine->extraAnticipationSymbolNames(), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(engine->isScatterSymbol("S"));
    EXPECT_FALSE(engine->isScatterSymbol("A"));
    EXPECT_TRUE(engine->isBonusSymbol("W"));
    ReelEngine empty;
    spec->scatterAnticipationSymbolNames = {};
    empty.setSpec(spec);
    // Copies an empty scatter list. An empty copy doesn't count as done, so the later call picks
    // up the names the spec has by then.
    empty.findSymbolNames();
    spec->scatterAnticipationSymbolNames = {"A", "B"};
    empty.findSymbolNames();
    EXPECT_EQ(empty.scatterAnticipationSymbolNames(), (std::vector<std::string>{"A", "B"})) << "filled while empty";
}

// Gives the engine one of everything it holds, ends it and checks each item. Some are released to
// the screen, some disposed and some left alone, depending on who owns them.
TEST_F(ReelEngineTest, destroy_releases_styles_pools_script_and_schedulers_and_a_second_engine_keeps_the_names) {
    auto engine = makeEngine();
    engine->setSpec(spec);
    auto scriptEngine = script(R"({"rules": [{"name": "r", "phase": "phase_reels_stopped",
        "when": {"_type": "dataModel.scriptEngine.SETrueCondition"},
        "what": [{"_type": "dataModel.scriptEngine.SEFinishAction", "delay": 1}]}]})");
    engine->setScriptEngine(scriptEngine);
    auto style = screen->instantiateStyle("imgA", clip);
    // Being in this list is what makes the engine responsible for handing the style back.
    engine->instantiatedStyles.push_back(style);
    auto pooled = engine->getSymbolDisplayObject("B", 0);
    // B is returned and lies in a pool, while S stays out; the end treats the two differently.
    engine->returnSymbolDisplayObject(pooled);
    auto animated = engine->getSymbolDisplayObject("S", 0);
    const auto face = std::dynamic_pointer_cast<testing::StoppableSprite>(animated->getChildAt(0));
    engine->animateSymbol(animated);
    const int stopsBefore = face->stops;
    const auto reelScheduler = engine->reelProcessManager();
    bool late = false;
    // Leaves a call pending on the reel scheduler, to show below that it dies with the engine.
    reelScheduler->delayCall([&late] { late = true; }, 0.1);

    engine->destroy();
    EXPECT_TRUE(engine->clipContainers().empty());
    EXPECT_EQ(engine->getClipContainer(0), nullptr);
    EXPECT_EQ(face->stops, stopsBefore + 1);
    EXPECT_TRUE(engine->instantiatedStyles.empty());
    EXPECT_EQ(style->parent(), nullptr);
    // The style went back to the screen's pool as a free one and was not thrown away.
    EXPECT_EQ(screen->styleTemplates().freeCount("imgA"), 1u);
    // Pooled symbols belong to the engine and are disposed with it, whereas the one still out only
    // has its animation stopped.
    EXPECT_TRUE(pooled->isDisposed());
    EXPECT_FALSE(animated->isDisposed()) << "a placed symbol is its reel's";
    EXPECT_EQ(engine->pooledCount(0, "B"), 0u);
    EXPECT_FALSE(engine->scriptEngine());
    // The script itself is emptied, not merely let go: this test still holds a pointer to it and
    // can see that its rules are gone.
    EXPECT_TRUE(scriptEngine->rules.empty());
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("ReelEngine_Reels"), nullptr);
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("ReelEngine_Symbols"), nullptr);
    // Runs frames after the end, which would set the flag if the pending call had survived.
    frame(3);
    EXPECT_FALSE(late);

    // The names go to the newest engine; destroying an older one leaves the newer's alone.
    auto older = makeEngine();
    // Both engines register under the same two names, and the later one takes them over.
    auto newer = makeEngine();
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("ReelEngine_Reels"), newer->reelProcessManager());
    // Removal must check that a name still leads to the engine's own scheduler. Removing by name
    // alone would take the newer engine's schedulers away.
    older->destroy();
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("ReelEngine_Reels"), newer->reelProcessManager());
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("ReelEngine_Symbols"), newer->symbolProcessManager());
}

// Two copies of one style go from used to free, which shows that they return to the screen's pool
// and leave the clip.
TEST_F(ReelEngineTest, clearing_the_styles_hands_each_back_to_the_screen_and_empties_the_list) {
    auto engine = makeEngine();
    engine->setSpec(spec);
    for (int i = 0; i < 2; ++i) engine->instantiatedStyles.push_back(screen->instantiateStyle("imgB", clip));
    EXPECT_EQ(screen->styleTemplates().usedCount("imgB"), 2u);
    engine->clearAllInstantiatedStyles();
    EXPECT_TRUE(engine->instantiatedStyles.empty());
    EXPECT_EQ(screen->styleTemplates().usedCount("imgB"), 0u);
    EXPECT_EQ(screen->styleTemplates().freeCount("imgB"), 2u);
    EXPECT_EQ(clip->numChildren(), 0);
}

// Uses a registry of its own, so the result depends only on the two registrations made here.
TEST_F(ReelEngineTest, the_engine_base_is_described_for_reading_by_name) {
    ReflectRegistry own;
    registerDataModelClasses(own);
    registerReelEngineClass(own);
    // The class can be found by name for reading its properties, yet it is not in the group that
    // data models are built from.
    ASSERT_TRUE(own.findClass("util.ReelEngine"));
    EXPECT_FALSE(own.hasClass(kDataModels, "util.ReelEngine")) << "a base without motion is never built from data";
    auto engine = std::make_shared<ReelEngine>();
    engine->setSpec(spec);
    auto wrapped = own.wrap(engine);
    ASSERT_TRUE(wrapped.ok());
    EXPECT_EQ(own.getProperty(wrapped.value(), "numReels").value().asNumber().value_or(-1), 5);
    EXPECT_EQ(own.getProperty(wrapped.value(), "symbolHeight").value().asNumber().value_or(-1), 135);
    // The fallback is the opposite of the expected value, so a property that can't be read fails
    // the check and doesn't pass as false.
    EXPECT_EQ(own.getProperty(wrapped.value(), "quickStopEnabled").value().asBool().value_or(true), false);
    EXPECT_EQ(own.getProperty(wrapped.value(), "reelState").value().asString().value_or(""), "stopped");
    // Writing by name reaches the real engine: with a height of 90 the half height reads 45.
    ASSERT_TRUE(own.setProperty(wrapped.value(), "symbolHeight", Value(90)).ok());
    EXPECT_DOUBLE_EQ(engine->halfSymbolHeight(), 45);
}

}  // namespace
}  // namespace lumi
