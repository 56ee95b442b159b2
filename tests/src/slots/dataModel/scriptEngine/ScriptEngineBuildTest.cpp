// Building a reel script from a screen's "Data" resource: the engine, its lists, the kinds of
// its records, the defaults of every record, and unknown kinds built as the base of their place.

#include <gtest/gtest.h>

#include <cmath>

#include "core/record/ClassRegistry.h"
#include "slots/dataModel/scriptEngine/SEAnimateInstantiatedStyles.h"
#include "slots/dataModel/scriptEngine/SEFinishAction.h"
#include "slots/dataModel/scriptEngine/SEHideAllSymbolsOnReelAction.h"
#include "slots/dataModel/scriptEngine/SEInstantiateStyleAction.h"
#include "slots/dataModel/scriptEngine/SEPlayMusicAction.h"
#include "slots/dataModel/scriptEngine/SEReelMatchAction.h"
#include "slots/dataModel/scriptEngine/SEReelStoppedEvent.h"
#include "slots/dataModel/scriptEngine/SESymbolAtCondition.h"
#include "slots/dataModel/scriptEngine/SESymbolHitEvent.h"
#include "slots/dataModel/scriptEngine/SETrueCondition.h"
#include "slots/dataModel/scriptEngine/SEWildExpandAction.h"
#include "src/slots/support/ScriptEngineBed.h"

namespace lumi {
namespace {

using testing::ScriptEngineBed;
using ScriptEngineBuildTest = ScriptEngineBed;

// Every test but the last hands a JSON text to build() and inspects the typed records that come
// back, so no phase is run and no event is raised. Lists hold pointers to the base kinds, so the
// concrete class is read through reflection with shortName, or a cast is asserted before the
// fields of a subclass are read. A null record gives "none", which lets a comparison fail with a
// readable text instead of crashing. The last test needs no script and asks the class registry
// directly.
const char* shortName(const std::shared_ptr<Record>& r) { return r ? r->reflectedClass().shortName().c_str() : "none"; }

// The event lists and the rules are filled with different kinds, so an entry that was cut down to
// the base of its list would show up by its class name.
TEST_F(ScriptEngineBuildTest, the_nine_event_lists_and_the_rules_build_with_their_kinds) {
    // The script mixes numbers, texts and lists for the same sort of field: "reel" is [1, 2] in
    // one event and 2 in another, and "delay" is a number. The build has to take all of these
    // forms.
    auto e = build(R"({
        "responseReceivedEvents": [{"_type": "dataModel.scriptEngine.SEEvent"}],
        "symbolHitEvents": [{"_type": "dataModel.scriptEngine.SESymbolHitEvent", "symbol": "S", "reel": [1, 2], "row": "*"}],
        "symbolStoppedEvents": [{"_type": "dataModel.scriptEngine.SESymbolStoppedEvent"}],
        "reelsStartedEvents": [{"_type": "dataModel.scriptEngine.SEReelsStartedEvent"}],
        "reelStoppedEvents": [{"_type": "dataModel.scriptEngine.SEReelStoppedEvent", "reel": 2, "reelSet": "FREE"}],
        "reelNudgedEvents": [{"_type": "dataModel.scriptEngine.SEEvent"}],
        "allReelsStoppedEvents": [{"_type": "dataModel.scriptEngine.SEAllReelsStoppedEvent"}],
        "allReelsStoppedWinEvents": [{"_type": "dataModel.scriptEngine.SEAllReelsStoppedEvent"}, {}],
        "allReelsStoppedLossEvents": [{"_type": "com.example.scriptEngine.SEAllReelsStoppedEvent"}],
        "rules": [{"_type": "dataModel.scriptEngine.SERule", "name": "wilds", "phase": "phase_spin_end",
                   "when": {"_type": "dataModel.scriptEngine.SESymbolAtCondition", "symbol": "Wild", "reel": "*", "row": "*"},
                   "what": [{"_type": "dataModel.scriptEngine.SEPlayMusicAction", "music": "Free"},
                            {"_type": "dataModel.scriptEngine.SEFinishAction", "delay": 1}]}]
    })");
    ASSERT_TRUE(e);
    // at(0) throws on an empty list, so a list that was not filled fails the test rather than
    // reading past the end.
    EXPECT_STREQ(shortName(e->responseReceivedEvents.at(0)), "SEEvent");
    EXPECT_STREQ(shortName(e->symbolHitEvents.at(0)), "SESymbolHitEvent");
    EXPECT_STREQ(shortName(e->symbolStoppedEvents.at(0)), "SESymbolStoppedEvent");
    EXPECT_STREQ(shortName(e->reelsStartedEvents.at(0)), "SEReelsStartedEvent");
    EXPECT_STREQ(shortName(e->reelNudgedEvents.at(0)), "SEEvent");
    EXPECT_STREQ(shortName(e->allReelsStoppedEvents.at(0)), "SEAllReelsStoppedEvent");
    // The second entry is an empty object. It is counted as an event of its own and not dropped,
    // so the entries of a list keep their positions.
    ASSERT_EQ(e->allReelsStoppedWinEvents.size(), 2u);
    EXPECT_STREQ(shortName(e->allReelsStoppedWinEvents.at(1)), "SEEvent") << "no class named: the list's base";
    // This entry has another package prefix than the rest and still gives the same record class,
    // so both spellings have to stay accepted.
    EXPECT_STREQ(shortName(e->allReelsStoppedLossEvents.at(0)), "SEAllReelsStoppedEvent") << "the server's full name";

    auto stopped = std::dynamic_pointer_cast<SEReelStoppedEvent>(e->reelStoppedEvents.at(0));
    ASSERT_TRUE(stopped);
    // The number 2 of the script is held as the text "2". The reel set is an optional text, so an
    // absent one can be told from an empty one.
    EXPECT_EQ(stopped->reel, "2");
    EXPECT_EQ(stopped->reelSet, std::optional<std::string>("FREE"));

    ASSERT_EQ(e->rules.size(), 1u);
    const auto& rule = *e->rules[0];
    EXPECT_EQ(rule.name, "wilds");
    EXPECT_EQ(rule.phase, "phase_spin_end");
    // The rule holds its condition by the base kind. The cast proves the class and gives access to
    // the symbol.
    auto at = std::dynamic_pointer_cast<SESymbolAtCondition>(rule.when);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->symbol, "Wild");
    ASSERT_EQ(rule.what.size(), 2u);
    auto music = std::dynamic_pointer_cast<SEPlayMusicAction>(rule.what[0]);
    ASSERT_TRUE(music);
    EXPECT_EQ(music->music, std::optional<std::string>("Free"));
    EXPECT_STREQ(shortName(rule.what[1]), "SEFinishAction");
    // The delay belongs to the base action, so it is read without a cast, and the number 1 arrives
    // as the text "1".
    EXPECT_EQ(rule.what[1]->delay, "1");
}

// The place decides the fallback: an event list gives SEEvent, a "when" or a precondition gives
// SECondition, and a "what" list gives SEAction. Keys that the base knows are still read from the
// replaced record.
TEST_F(ScriptEngineBuildTest, an_unknown_kind_becomes_the_base_its_place_expects_and_the_rest_is_built) {
    // Unknown names, and a known class of another kind than the place takes.
    auto e = build(R"js({
        "symbolHitEvents": [{"_type": "dataModel.scriptEngine.SEFancyEvent", "when": "(1)"},
                            {"_type": "dataModel.scriptEngine.SEFinishAction"},
                            {"_type": "dataModel.scriptEngine.SESymbolHitEvent"}],
        "rules": [{"when": {"_type": "dataModel.scriptEngine.SEFancyCondition",
                            "preconditions": [{"_type": "dataModel.scriptEngine.SEOtherCondition", "metCondition": false},
                                              {"_type": "dataModel.scriptEngine.SETrueCondition"}]},
                   "what": [{"_type": "dataModel.scriptEngine.SEFancyAction", "delay": "2"},
                            {"_type": "dataModel.scriptEngine.SETrueCondition"},
                            {"_type": "dataModel.scriptEngine.SENullAction"}]},
                  {"name": "second", "when": {"_type": "dataModel.scriptEngine.SEPlayMusicAction"}}]
    })js");
    ASSERT_TRUE(e);
    ASSERT_EQ(e->symbolHitEvents.size(), 3u);
    // The unknown event keeps its position and its "when", so neither the count nor the order of
    // the list changes.
    EXPECT_STREQ(shortName(e->symbolHitEvents[0]), "SEEvent");
    EXPECT_EQ(e->symbolHitEvents[0]->when, std::optional<std::string>("(1)"));
    // SEFinishAction is a registered class but no event. Finding the name is therefore not enough;
    // the class must also fit the list.
    EXPECT_STREQ(shortName(e->symbolHitEvents[1]), "SEEvent");
    EXPECT_STREQ(shortName(e->symbolHitEvents[2]), "SESymbolHitEvent");

    ASSERT_EQ(e->rules.size(), 2u);
    const auto& rule = *e->rules[0];
    EXPECT_STREQ(shortName(rule.when), "SECondition");
    ASSERT_EQ(rule.when->preconditions.size(), 2u);
    // The fallback works at depth too: this precondition is replaced inside a condition that was
    // itself replaced.
    EXPECT_STREQ(shortName(rule.when->preconditions[0]), "SECondition");
    // The default of metCondition is true, so false can only have come from the script.
    EXPECT_FALSE(rule.when->preconditions[0]->metCondition);
    EXPECT_STREQ(shortName(rule.when->preconditions[1]), "SETrueCondition");
    ASSERT_EQ(rule.what.size(), 3u);
    EXPECT_STREQ(shortName(rule.what[0]), "SEAction");
    EXPECT_EQ(rule.what[0]->delay, "2");
    // A condition among the actions becomes a plain action, while the known SENullAction after it
    // keeps its class.
    EXPECT_STREQ(shortName(rule.what[1]), "SEAction");
    EXPECT_STREQ(shortName(rule.what[2]), "SENullAction");
    EXPECT_EQ(e->rules[1]->name, "second");
    EXPECT_STREQ(shortName(e->rules[1]->when), "SECondition");
    // The replacement is silent at this stage. After building alone, a misspelled kind shows only
    // in the class of the record.
    EXPECT_TRUE(errors->reports.empty()) << "nothing fails while building";
}

TEST_F(ScriptEngineBuildTest, a_rule_without_a_condition_builds_and_the_rest_of_the_script_with_it) {
    auto e = build(R"({"rules": [{"name": "lost", "what": [{"_type": "dataModel.scriptEngine.SENullAction"}]},
                                 {"name": "kept", "when": {"_type": "dataModel.scriptEngine.SETrueCondition"}}]})");
    ASSERT_TRUE(e);
    ASSERT_EQ(e->rules.size(), 2u);
    // A missing condition stays null, unlike an unknown one, which becomes a plain SECondition.
    // Code that walks the rules has to test the pointer before using it.
    EXPECT_FALSE(e->rules[0]->when);
    EXPECT_STREQ(shortName(e->rules[1]->when), "SETrueCondition");
}

TEST_F(ScriptEngineBuildTest, the_defaults_of_rules_events_actions_and_the_action_records) {
    // The records carry nothing but their class, apart from the condition and the list of the
    // rule, so the values checked below are those a script gets by leaving the keys out.
    auto e = build(R"({"symbolHitEvents": [{"_type": "dataModel.scriptEngine.SEEvent"}],
                       "rules": [{"when": {"_type": "dataModel.scriptEngine.SECondition"}, "what": [
                           {"_type": "dataModel.scriptEngine.SEPlayMusicAction"},
                           {"_type": "dataModel.scriptEngine.SEInstantiateStyleAction"},
                           {"_type": "dataModel.scriptEngine.SEHideAllSymbolsOnReelAction"},
                           {"_type": "dataModel.scriptEngine.SEWildExpandAction"},
                           {"_type": "dataModel.scriptEngine.SEReelMatchAction"},
                           {"_type": "dataModel.scriptEngine.SEAnimateInstantiatedStyles"}]}]})");
    ASSERT_TRUE(e);
    const SEEvent& event = *e->symbolHitEvents.at(0);
    EXPECT_EQ(event.align, "start");
    // No value is not the same as an empty text here: an event without "when" applies, while one
    // with an empty expression does not.
    EXPECT_FALSE(event.when);
    EXPECT_TRUE(event.what.empty());
    const SERule& rule = *e->rules.at(0);
    // A rule that names no phase belongs to the stop of the reels.
    EXPECT_EQ(rule.phase, "phase_reels_stopped");
    EXPECT_EQ(rule.align, "start");
    EXPECT_TRUE(rule.when->metCondition);
    EXPECT_TRUE(rule.when->required);
    // The count is asserted first because the casts below use the fixed indices 0 to 5.
    ASSERT_EQ(rule.what.size(), 6u);
    // The default reel and row are placeholders kept as plain text by the build. They get their
    // numbers at dispatch, so an action without these keys follows the cell that its rule or event
    // matched.
    for (const auto& action : rule.what) {
        EXPECT_EQ(action->reel, "{reel}");
        EXPECT_EQ(action->row, "{row}");
        EXPECT_EQ(action->delay, "0");
    }
    auto music = std::dynamic_pointer_cast<SEPlayMusicAction>(rule.what[0]);
    auto style = std::dynamic_pointer_cast<SEInstantiateStyleAction>(rule.what[1]);
    auto hide = std::dynamic_pointer_cast<SEHideAllSymbolsOnReelAction>(rule.what[2]);
    auto wild = std::dynamic_pointer_cast<SEWildExpandAction>(rule.what[3]);
    auto match = std::dynamic_pointer_cast<SEReelMatchAction>(rule.what[4]);
    auto styles = std::dynamic_pointer_cast<SEAnimateInstantiatedStyles>(rule.what[5]);
    ASSERT_TRUE(music && style && hide && wild && match && styles);
    EXPECT_TRUE(music->stopAllMusic);
    EXPECT_FALSE(music->when);
    // Here a duration that was left out is NaN, which a script's 0 cannot be confused with. NaN is
    // unequal to itself, so isnan is needed in place of a comparison. The wild action below uses 0
    // as its default instead.
    EXPECT_TRUE(std::isnan(style->fadeInDuration));
    EXPECT_TRUE(std::isnan(hide->duration));
    EXPECT_EQ(wild->fadeInDuration, 0);
    EXPECT_EQ(wild->fadeOutDuration, 0);
    EXPECT_EQ(match->targetReel, 0);
    EXPECT_EQ(match->matchTo, 0);
    EXPECT_FALSE(styles->all);
    EXPECT_FALSE(styles->loop);
    EXPECT_EQ(music->name(), "SEPlayMusicAction");
    EXPECT_EQ(wild->name(), "SEWildExpandAction");
}

TEST_F(ScriptEngineBuildTest, the_names_of_the_phases_the_alignments_and_the_wildcard) {
    // The texts that scripts write and that the engine's callers pass.
    const std::pair<std::string_view, const char*> names[] = {
        {ScriptEngine::PHASE_RESPONSE_RECEIVED, "phase_response_received"},
        {ScriptEngine::PHASE_REELS_STOPPED, "phase_reels_stopped"},
        {ScriptEngine::PHASE_SPIN_END, "phase_spin_end"},
        {ScriptEngine::PHASE_REEL_NUDGE, "phase_reel_nudge"},
        {ScriptEngine::PHASE_FREE_SPIN_END, "phase_free_spin_end"},
        {ScriptEngine::PHASE_FREE_SPIN_MODE, "phase_free_spin_mode"},
        {ScriptEngine::PHASE_FREE_SPIN_OVER, "phase_free_spin_over"},
        {ScriptEngine::ALIGN_START, "start"},
        {ScriptEngine::ALIGN_SEQUENCE, "sequence"},
        {ScriptEngine::WILDCARD, "*"},
    };
    for (const auto& [constant, text] : names) EXPECT_EQ(constant, text);
}

// The name of an action comes from its class, so the "name" key has no effect on it.
TEST_F(ScriptEngineBuildTest, a_name_in_the_data_does_not_rename_an_action_and_numbers_become_texts) {
    auto e = build(R"({"reelsStartedEvents": [{"what": [
        {"_type": "dataModel.scriptEngine.SENullAction", "name": "Other", "reel": 3, "row": -1, "delay": 0.5}]}]})");
    ASSERT_TRUE(e);
    const SEAction& action = *e->reelsStartedEvents.at(0)->what.at(0);
    EXPECT_EQ(action.name(), "SENullAction");
    // Whole numbers become texts without a decimal point: 3 gives "3" and -1 gives "-1", while 0.5
    // keeps its fraction.
    EXPECT_EQ(action.reel, "3");
    EXPECT_EQ(action.row, "-1");
    EXPECT_EQ(action.delay, "0.5");
}

TEST_F(ScriptEngineBuildTest, every_record_of_the_script_is_made_by_its_full_name) {
    // The action records of every handler (the screen's six among them), the events, the
    // conditions, the rule and the engine.
    const char* names[] = {
        "SEAction", "SENullAction", "SEFinishAction", "SEWildExpandAction", "SEReelMatchAction",
        "SEInstantiateStyleAction", "SEStickyWildAction", "SEPaylineOverlayAction", "SEInstantiateSymbolAction",
        "SEHideAllSymbolsOnReelAction", "SEAnimateSymbolAction", "SEAnimateVisibleSymbolByNameAction",
        "SEAnimateInstantiatedStyles", "SEClearInstantiatedStyles", "SEReplaceVisibleSymbolAction", "SEPlaySoundAction",
        "SEStopSoundByIdAction", "SEStopSoundCollectionAction", "SEPlayMusicAction", "SEStopMusicAction",
        "SEPauseMusicAction", "SEUnpauseMusicAction", "SESetContextValueAction", "SEModifyControlAction",
        "SEPlayAnimationAction", "SEPlayScriptingAnimationAction", "SEKeepReelsSpinningAction", "SELetReelsStopAction",
        "SEEvent", "SEReelsStartedEvent", "SEAllReelsStoppedEvent", "SEReelStoppedEvent", "SESymbolHitEvent",
        "SESymbolStoppedEvent", "SECondition", "SETrueCondition", "SEReelSetCondition", "SEContextValueCondition",
        "SEReelHasNudgeCondition", "SESymbolAtCondition", "SESymbolAtAnyCondition",
        "SEPaylinesWithSymbolCountCondition", "SEPaylinesWithoutSymbolCountCondition", "SEPairCheckCondition",
        "SEPairNotMatchedCondition", "SERule", "ScriptEngine"};
    for (const char* name : names) {
        const std::string full = std::string("dataModel.scriptEngine.") + name;
        // An unknown name gives null, and the assertion then ends the test at that name and prints
        // it.
        const ClassInfo* cls = ClassRegistry::shared().find(full);
        ASSERT_TRUE(cls) << full;
        // The instance is made without arguments, so every listed class must be constructible that
        // way and must be a Record.
        auto made = cls->newInstance().asHost<Record>();
        ASSERT_TRUE(made) << full;
        // Comparing the names catches a class registered under the name of another, which the
        // lookup alone would let pass.
        EXPECT_EQ(made->reflectedClass().shortName(), name);
    }
    EXPECT_TRUE(reflect.hasClass(kDataModels, "dataModel.scriptEngine.ScriptEngine"));
    // The screen's style actions are style actions.
    EXPECT_TRUE(ClassRegistry::shared().find("dataModel.scriptEngine.SEStickyWildAction")
                    ->isSubtypeOf(SEInstantiateStyleAction::classInfo()));
}

}  // namespace
}  // namespace lumi
