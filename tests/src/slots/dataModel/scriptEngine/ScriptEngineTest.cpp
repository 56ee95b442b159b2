// The script engine's rules: runs per match, the count of rules in action and its signal,
// delays and their alignment, handlers by exact class, the trace, and the end of the engine.

#include "slots/dataModel/scriptEngine/ScriptEngine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "slots/dataModel/scriptEngine/SEAction.h"
#include "slots/dataModel/scriptEngine/SEFinishAction.h"
#include "slots/dataModel/scriptEngine/SENullAction.h"
#include "slots/dataModel/scriptEngine/SEPlayMusicAction.h"
#include "slots/dataModel/scriptEngine/SEPlaySoundAction.h"
#include "slots/dataModel/scriptEngine/SEStopSoundByIdAction.h"
#include "slots/dataModel/scriptEngine/SETrueCondition.h"
#include "src/slots/support/ScriptEngineBed.h"

namespace lumi {
namespace {

using testing::window5x3;

// The tests run one phase on the fixed window and then move the bed's clock with advance() to see
// when delayed actions run. start() puts an engine built from the script in place; actions given a
// recording handler end up in handled, and the times of the finished signal in finishedAt. Each
// run of a rule on a match normally raises a shared count and each finish action lowers it; the
// signal comes when the count falls to 0. runRules returns true while runs are still open, so its
// caller knows to wait for that signal.
class ScriptEngineTest : public testing::ScriptEngineBed {
protected:
    bool run(std::string_view phase) { return engine->runRules(evaluator, phase, "BET", window5x3(), {}); }

    // A rule of the phase on every cell showing "S" (three cells of the window) with the actions.
    static std::string symbolRule(std::string_view phase, std::string_view what, std::string_view align = "start") {
        // The raw texts are closed and reopened around the inserted parts, so the actions must
        // come as JSON objects separated by commas, without the brackets of the list. The pattern
        // is anchored, so it matches a cell that shows exactly "S".
        return std::string(R"({"rules": [{"name": "scatters", "phase": ")") + std::string(phase) + R"(", "align": ")" +
               std::string(align) +
               R"(", "when": {"_type": "dataModel.scriptEngine.SESymbolAtCondition", "symbol": "^S$", "reel": "*", "row": "*"},
                   "what": [)" + std::string(what) + "]}]}";
    }
};

// Three cells match, which gives three runs and a count of 3. The sounds have no delay and run
// inside the call; the finish actions wait until 1 and then take the count from 3 through 2 and 1
// to 0, where the signal comes once.
TEST_F(ScriptEngineTest, a_rule_runs_its_actions_once_per_matching_cell_and_a_delayed_finish_ends_the_wait_once) {
    start(symbolRule("phase_spin_end", R"({"_type": "dataModel.scriptEngine.SEPlaySoundAction"},
                                          {"_type": "dataModel.scriptEngine.SEFinishAction", "delay": 1})"),
          {&SEPlaySoundAction::classInfo()});
    EXPECT_TRUE(run("phase_spin_end"));
    ASSERT_EQ(handled.size(), 3u);
    // Row by row from the top: (1, 0), (0, 1), (3, 1).
    const int cells[3][2] = {{1, 0}, {0, 1}, {3, 1}};
    // The handler gets the reel and row of the matched cell although the action names neither,
    // because their defaults resolve to the cell of the run.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(handled[i].reel, cells[i][0]);
        EXPECT_EQ(handled[i].row, cells[i][1]);
        EXPECT_EQ(handled[i].symbol, "^S$") << "the pattern names the match";
        EXPECT_EQ(handled[i].reelSet, "BET");
    }
    EXPECT_EQ(engine->rulesInAction(), 3);
    // The two steps add up to 0.99, just short of the delay of 1, so nothing may have finished
    // yet. The step of 0.01 below reaches it.
    advance(0.5);
    advance(0.49);
    EXPECT_TRUE(finishedAt.empty());
    EXPECT_EQ(engine->rulesInAction(), 3);
    advance(0.01);
    ASSERT_EQ(finishedAt.size(), 1u) << "once, after the third finish action";
    // The time is a sum of fractions, so it is compared with a tolerance.
    EXPECT_NEAR(finishedAt[0], 1.0, 1e-9);
    EXPECT_EQ(engine->rulesInAction(), 0);
    EXPECT_FALSE(run("phase_reels_stopped")) << "no rule of that phase";
}

// Each run goes from 0 to 1 and back to 0 before the next one starts. The count therefore reaches
// 0 three times, and a listener hears the signal while runRules has not yet returned.
TEST_F(ScriptEngineTest, a_finish_without_delay_ends_each_run_inside_the_call) {
    start(symbolRule("phase_spin_end", R"({"_type": "dataModel.scriptEngine.SEFinishAction"})"));
    EXPECT_FALSE(run("phase_spin_end"));
    EXPECT_EQ(finishedAt.size(), 3u) << "once per match";
    EXPECT_EQ(engine->rulesInAction(), 0);
}

// With "start" each delay counts from the dispatch. With "sequence" the delays add up: 0.5, 0 and
// 1 give 0.5, 0.5 + 0 = 0.5 and 0.5 + 1 = 1.5. A text that is no number makes the sum NaN, and NaN
// plus any later delay stays NaN, which is why the rest of that sequence runs at once.
TEST_F(ScriptEngineTest, delays_count_from_the_dispatch_or_after_the_handled_actions_before) {
    // (align, the delays of the actions, "x:" marking a kind without a handler): when each
    // handled action runs, by its place in the list; 0 is at once, inside the call.
    using Run = std::pair<int, double>;
    // The runs are listed in the order they happen, not in list order, so an action without delay
    // stands before an earlier one that waits. Actions due at the same time keep their list order.
    const struct {
        const char* align;
        std::vector<std::string> delays;
        std::vector<Run> runs;
    } rows[] = {
        {"sequence", {"0.5", "0", "1"}, {{0, 0.5}, {1, 0.5}, {2, 1.5}}},
        {"start", {"0.5", "0", "1"}, {{1, 0}, {0, 0.5}, {2, 1}}},
        {"start", {"-1", "0.25"}, {{0, 0}, {1, 0.25}}},
        // A kind without a handler does not shift the later actions.
        {"sequence", {"0.5", "x:2", "1"}, {{0, 0.5}, {2, 1.5}}},
        {"sequence", {"0.5", "x:abc", "1"}, {{0, 0.5}, {2, 1.5}}},
        // A delay that is no number runs at once, and in a sequence every later action too.
        {"sequence", {"0.5", "abc", "1"}, {{1, 0}, {2, 0}, {0, 0.5}}},
        {"start", {"0.5", "abc", "1"}, {{1, 0}, {0, 0.5}, {2, 1}}},
        // Only "sequence" makes a sequence.
        {"Sequence", {"0.5", "0.5"}, {{0, 0.5}, {1, 0.5}}},
        // A negative delay counts in a sequence as well.
        {"sequence", {"1", "-0.5", "0"}, {{1, 0.5}, {2, 0.5}, {0, 1}}},
    };
    for (const auto& row : rows) {
        // Tasks left from the row before would otherwise run in this one, and the clock goes back
        // to 0 so that the recorded times count from the dispatch.
        scheduler->purge();
        now = 0;
        std::string what;
        for (std::size_t i = 0; i < row.delays.size(); ++i) {
            const std::string& d = row.delays[i];
            // Searching backwards from position 0 can only match at the very start, which makes
            // this a test for the prefix.
            const bool unhandled = d.rfind("x:", 0) == 0;
            if (!what.empty()) what += ", ";
            // The place in the list travels in the "sound" key, which lets the single handler tell
            // the actions apart. The stop action stands for a kind without a handler, since none
            // is registered for it here.
            what += std::string(R"({"_type": "dataModel.scriptEngine.)") +
                    (unhandled ? "SEStopSoundByIdAction" : "SEPlaySoundAction") + R"(", "delay": ")" +
                    (unhandled ? d.substr(2) : d) + R"(", "sound": ")" + std::to_string(i) + R"("})";
        }
        start(R"({"rules": [{"phase": "phase_spin_end", "align": ")" + std::string(row.align) +
              R"(", "when": {"_type": "dataModel.scriptEngine.SETrueCondition"}, "what": [)" + what + "]}]}");
        std::vector<Run> runs;
        // The handler is registered after start(), because it has to be on the engine that start()
        // puts in place.
        engine->registerActionFunction<SEPlaySoundAction>(
            [&](SEPlaySoundAction& a, const std::string&, const std::string&, int32_t, int32_t) {
                runs.emplace_back(std::stoi(a.sound.value_or("-1")), now);
            });
        run("phase_spin_end");
        // Eight steps of 0.25 reach 2, past the latest expected time of 1.5. The expected times
        // are multiples of 0.25, which a double holds exactly, so the runs can be compared without
        // a tolerance.
        for (int step = 0; step < 8; ++step) advance(0.25);
        EXPECT_EQ(runs, row.runs) << row.align << " " << ::testing::PrintToString(row.delays);
    }
}

// The three matches leave three tasks, each named after the engine and the class of its action.
// Purging the scheduler removes them, which shows that the engine keeps no timer of its own for
// them.
TEST_F(ScriptEngineTest, delayed_actions_run_on_the_given_scheduler_under_the_engines_name) {
    start(symbolRule("phase_free_spin_mode", R"({"_type": "dataModel.scriptEngine.SEPlaySoundAction", "delay": "2"})"),
          {&SEPlaySoundAction::classInfo()});
    run("phase_free_spin_mode");
    const std::string profile = scheduler->profile();
    EXPECT_EQ(profile, "ScriptEngine.SEPlaySoundAction\nScriptEngine.SEPlaySoundAction\nScriptEngine.SEPlaySoundAction\n");
    scheduler->purge();
    advance(3);
    EXPECT_TRUE(handled.empty()) << "purged with the scheduler";
}

// SEPlayMusicAction is an action too, yet the handler of the base class does not take it: the
// lookup does not climb to a parent class.
TEST_F(ScriptEngineTest, handlers_are_found_by_the_exact_class_and_a_later_one_replaces_the_earlier) {
    start(R"({"rules": [{"phase": "phase_free_spin_mode", "when": {"_type": "dataModel.scriptEngine.SETrueCondition"},
                         "what": [{"_type": "dataModel.scriptEngine.SEPlayMusicAction"},
                                  {"_type": "dataModel.scriptEngine.SEAction"},
                                  {"_type": "dataModel.scriptEngine.SEPlaySoundAction"},
                                  {"_type": "dataModel.scriptEngine.SENullAction"}]}]})");
    std::vector<std::string> ran;
    // This form takes the class and hands over a shared pointer to the base action; the template
    // form below hands over a reference of the concrete type.
    engine->registerActionFunction(SEAction::classInfo(), [&](const std::shared_ptr<SEAction>& a, const std::string&,
                                                              const std::string&, int32_t, int32_t) {
        ran.push_back("base:" + a->name());
    });
    engine->registerActionFunction<SEPlaySoundAction>(
        [&](SEPlaySoundAction& a, const std::string&, const std::string&, int32_t, int32_t) { ran.push_back("first:" + a.name()); });
    engine->registerActionFunction<SEPlaySoundAction>(
        [&](SEPlaySoundAction& a, const std::string&, const std::string&, int32_t, int32_t) { ran.push_back("second:" + a.name()); });
    // The null and finish actions have handlers although this test registered none for them.
    EXPECT_TRUE(engine->hasActionFunction(SENullAction::classInfo()));
    EXPECT_TRUE(engine->hasActionFunction(SEFinishAction::classInfo()));
    EXPECT_FALSE(engine->hasActionFunction(SEPlayMusicAction::classInfo()));
    run("phase_free_spin_mode");
    // The replaced handler leaves no "first:" entry, so a second registration does not add to the
    // first. The null action runs its own handler, which writes nothing here.
    EXPECT_EQ(ran, (std::vector<std::string>{"base:SEAction", "second:SEPlaySoundAction"}));
    // Skipped silently: no report, no trace of the kind without a handler.
    EXPECT_TRUE(errors->reports.empty());
    for (const std::string& line : traces()) EXPECT_EQ(line.find("SEPlayMusicAction"), std::string::npos) << line;
}

TEST_F(ScriptEngineTest, each_dispatched_action_writes_a_trace_line_and_stores_the_reel_and_row) {
    // The three actions cover an expression, texts that are no number, and the defaults. "(1 + 1)"
    // gives row 2, while "two" and the empty text both give 0.
    start(R"js({"rules": [{"phase": "phase_reel_nudge", "when": {"_type": "dataModel.scriptEngine.SEReelHasNudgeCondition", "reel": 1},
                         "what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction", "reel": "2", "row": "(1 + 1)", "delay": "0.5"},
                                  {"_type": "dataModel.scriptEngine.SEPlaySoundAction", "reel": "two", "row": "", "delay": "zero"},
                                  {"_type": "dataModel.scriptEngine.SEFinishAction"}]}]})js",
          {&SEPlaySoundAction::classInfo()});
    // Reel 1 is the one with a nudge, and it is the reel the condition asks for, so the rule runs
    // once.
    const SENudges nudges = {0, 3, 0, 0, 0};
    // The finish action has no delay, so the count is back at 0 when the call returns, even though
    // the first sound still waits for its 0.5.
    EXPECT_FALSE(engine->runRules(evaluator, "phase_reel_nudge", "FREE", window5x3(), {}, &nudges));
    EXPECT_EQ(traces(), (std::vector<std::string>{"onAction(0.5, SEPlaySoundAction, FREE, , 2, 2)",
                                                  "onAction(NaN, SEPlaySoundAction, FREE, , 0, 0)",
                                                  "onAction(0, SEFinishAction, FREE, , -1, -1)"}));
    // The pair is stored once for the whole run and not again for each of the three actions.
    EXPECT_EQ(evaluator.stored, (std::vector<std::string>{"reel", "row"}));
    // The nudge match hands over no cell, so -1 is stored for both, and the finish action with its
    // default reel and row is traced with -1, -1.
    EXPECT_EQ(Coercion::toInt32(model.getContextValue("reel")), -1);
    EXPECT_EQ(Coercion::toInt32(model.getContextValue("row")), -1);
    ASSERT_EQ(handled.size(), 1u) << "a delay that is no number runs at once";
    EXPECT_EQ(handled[0].reel, 0);
    EXPECT_EQ(handled[0].row, 0);
}

// Ignoring the open runs sets the count to 0 but leaves their three finish actions scheduled. They
// still run at 1 and take the count to -3; as it does not come down to 0 from above, no signal is
// sent.
TEST_F(ScriptEngineTest, outstanding_rules_are_ignored_and_a_late_finish_drives_the_count_below_zero_quietly) {
    start(symbolRule("phase_reels_stopped", R"({"_type": "dataModel.scriptEngine.SEFinishAction", "delay": 1})"));
    EXPECT_TRUE(run("phase_reels_stopped"));
    engine->ignoreOutstandingRules();
    EXPECT_EQ(engine->rulesInAction(), 0);
    advance(1);
    EXPECT_EQ(engine->rulesInAction(), -3);
    EXPECT_TRUE(finishedAt.empty());
    // The next run starts from 0 again.
    EXPECT_TRUE(run("phase_reels_stopped"));
    // The -3 must not be carried over: added to the three new runs it would give 0, and the caller
    // would not wait for them.
    EXPECT_EQ(engine->rulesInAction(), 3);
    advance(1);
    EXPECT_EQ(finishedAt.size(), 1u);
}

// The count is shared, and a finish action lowers it wherever it was dispatched from. The event's
// finish takes it from 1 to 0 and sends the signal at once; the rule's own finish at 5 then takes
// it to -1 without a second signal.
TEST_F(ScriptEngineTest, a_finish_action_of_an_event_ends_a_rules_wait_early_and_an_event_run_is_not_counted) {
    start(R"({"rules": [{"phase": "phase_reels_stopped", "when": {"_type": "dataModel.scriptEngine.SETrueCondition"},
                         "what": [{"_type": "dataModel.scriptEngine.SEFinishAction", "delay": 5}]}],
              "allReelsStoppedEvents": [{"what": [{"_type": "dataModel.scriptEngine.SENullAction"}]}],
              "reelsStartedEvents": [{"what": [{"_type": "dataModel.scriptEngine.SEFinishAction"}]}]})");
    engine->allReelsStopped(evaluator, "BET");
    EXPECT_EQ(engine->rulesInAction(), 0) << "an event's run is not a rule in action";
    EXPECT_TRUE(run("phase_reels_stopped"));
    engine->reelsStarted(evaluator);
    EXPECT_EQ(finishedAt.size(), 1u);
    EXPECT_EQ(engine->rulesInAction(), 0);
    advance(5);
    EXPECT_EQ(engine->rulesInAction(), -1);
    EXPECT_EQ(finishedAt.size(), 1u);
}

TEST_F(ScriptEngineTest, after_dispose_no_rule_runs_and_only_an_open_count_keeps_the_caller_waiting) {
    start(symbolRule("phase_spin_end", R"({"_type": "dataModel.scriptEngine.SEPlaySoundAction"},
                                          {"_type": "dataModel.scriptEngine.SEFinishAction", "delay": 1})"),
          {&SEPlaySoundAction::classInfo()});
    EXPECT_TRUE(run("phase_spin_end"));
    // Disposing drops the rules and the listeners but neither the count nor the scheduled finish
    // actions.
    engine->dispose();
    // The sounds of the first run are cleared so that an empty list below proves that the second
    // call ran nothing.
    handled.clear();
    EXPECT_TRUE(run("phase_spin_end")) << "the three runs are still open";
    EXPECT_TRUE(handled.empty());
    EXPECT_TRUE(engine->rules.empty());
    // The three old finish actions still run and bring the count to 0, so the next call returns
    // false and a waiting caller is let go.
    advance(1);
    EXPECT_TRUE(finishedAt.empty()) << "its listeners are gone";
    EXPECT_FALSE(run("phase_spin_end"));
}

// In a waited phase a counted rule without a finish action would hold its caller for good, so the
// "music" rule is left out of the count: 1 run is open, then 0. In the other phases both rules
// count, which gives 2, and 1 stays open after the only finish action.
TEST_F(ScriptEngineTest, a_rule_of_a_waited_phase_without_a_finish_action_is_reported_and_not_waited_for) {
    // (phase, waited): only the waited phases hold their caller.
    const struct {
        const char* phase;
        bool waited;
    } rows[] = {{"phase_reels_stopped", true},      {"phase_reel_nudge", true},      {"phase_spin_end", true},
                {"phase_free_spin_end", true},      {"phase_response_received", false}, {"phase_free_spin_mode", false},
                {"phase_free_spin_over", false}};
    for (const auto& row : rows) {
        // The reports outlive an engine and are written during start(), so they are cleared before
        // it and not after.
        errors->reports.clear();
        handled.clear();
        start(R"({"rules": [{"name": "music", "phase": ")" + std::string(row.phase) + R"(",
                             "when": {"_type": "dataModel.scriptEngine.SETrueCondition"},
                             "what": [{"_type": "dataModel.scriptEngine.SEPlayMusicAction"}]},
                            {"name": "finished", "phase": ")" + std::string(row.phase) + R"(",
                             "when": {"_type": "dataModel.scriptEngine.SETrueCondition"},
                             "what": [{"_type": "dataModel.scriptEngine.SEFinishAction", "delay": 1}]}]})",
              {&SEPlayMusicAction::classInfo()});
        if (row.waited) {
            ASSERT_EQ(errors->reports.size(), 1u) << row.phase;
            EXPECT_EQ(errors->reports[0].name, "ScriptEngine");
            // The details are compared as one text, so the order of the keys and the missing
            // spaces are part of what is expected.
            EXPECT_EQ(errors->reports[0].details, std::string(R"({"rule":"music","phase":")") + row.phase + R"("})");
            ASSERT_TRUE(errors->reports[0].message);
            EXPECT_NE(errors->reports[0].message->find("music"), std::string::npos);
        } else {
            EXPECT_TRUE(errors->reports.empty()) << row.phase;
        }
        EXPECT_TRUE(run(row.phase)) << row.phase;
        EXPECT_EQ(handled.size(), 1u) << "its actions still run: " << row.phase;
        EXPECT_EQ(engine->rulesInAction(), row.waited ? 1 : 2) << row.phase;
        advance(1);
        EXPECT_EQ(engine->rulesInAction(), row.waited ? 0 : 1) << row.phase;
        // In the phases that are not waited for, the run of the "music" rule is still open here;
        // this takes it out of the count.
        engine->ignoreOutstandingRules();
        // Reported once, however often the engine is started.
        engine->init(5, {3, 3, 3, 3, 3}, scheduler);
        EXPECT_EQ(errors->reports.size(), row.waited ? 1u : 0u) << row.phase;
    }
}

// The misspelled kind is built as a plain action, so the rule has no finish action. It also names
// no phase and falls into phase_reels_stopped, which is waited for, hence the report. The call
// returns false because the run is not counted.
TEST_F(ScriptEngineTest, an_unknown_kind_in_place_of_a_finish_action_does_not_end_a_run) {
    start(R"({"rules": [{"name": "unknown", "when": {"_type": "dataModel.scriptEngine.SETrueCondition"},
                         "what": [{"_type": "dataModel.scriptEngine.SEFinishingAction"}]}]})");
    ASSERT_EQ(errors->reports.size(), 1u);
    EXPECT_EQ(errors->reports[0].details, R"({"rule":"unknown","phase":"phase_reels_stopped"})");
    EXPECT_FALSE(run("phase_reels_stopped"));
}

TEST_F(ScriptEngineTest, a_rule_without_a_condition_is_reported_and_skipped_while_the_others_run) {
    start(R"({"rules": [{"name": "lost", "phase": "phase_spin_end", "what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]},
                        {"name": "kept", "phase": "phase_spin_end", "when": {"_type": "dataModel.scriptEngine.SETrueCondition"},
                         "what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction", "sound": "kept"},
                                  {"_type": "dataModel.scriptEngine.SEFinishAction"}]}]})",
          {&SEPlaySoundAction::classInfo()});
    // The "lost" rule lacks both a condition and a finish action, yet it gives a single report.
    ASSERT_EQ(errors->reports.size(), 1u);
    EXPECT_EQ(errors->reports[0].details, R"({"rule":"lost","phase":"phase_spin_end"})");
    EXPECT_FALSE(run("phase_spin_end"));
    // The one sound is that of "kept": a rule without a condition has no matches to run its
    // actions on.
    EXPECT_EQ(handled.size(), 1u);
    EXPECT_EQ(finishedAt.size(), 1u);
    // Reported once, however often the engine is started.
    engine->init(5, {3, 3, 3, 3, 3}, scheduler);
    EXPECT_EQ(errors->reports.size(), 1u);
}

TEST_F(ScriptEngineTest, a_rule_whose_condition_is_a_plain_condition_runs_no_actions) {
    // Its preconditions hold, but the base kind reports no place to run at.
    start(R"({"rules": [{"name": "group", "phase": "phase_spin_end",
                         "when": {"_type": "dataModel.scriptEngine.SECondition",
                                  "preconditions": [{"_type": "dataModel.scriptEngine.SETrueCondition"}]},
                         "what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"},
                                  {"_type": "dataModel.scriptEngine.SEFinishAction", "delay": 1}]}]})",
          {&SEPlaySoundAction::classInfo()});
    // The finish action has a delay, so a single run would have left the count open and made this
    // true.
    EXPECT_FALSE(run("phase_spin_end"));
    EXPECT_TRUE(handled.empty());
    EXPECT_TRUE(traces().empty());
    EXPECT_EQ(engine->rulesInAction(), 0);
}

TEST_F(ScriptEngineTest, a_handler_that_throws_is_reported_and_the_rest_of_the_list_runs) {
    // The action that throws stands before the finish action on purpose: if the exception left the
    // dispatch, the finish would be skipped and the count would stay open.
    start(symbolRule("phase_spin_end", R"({"_type": "dataModel.scriptEngine.SEPlayMusicAction"},
                                          {"_type": "dataModel.scriptEngine.SEFinishAction"})"));
    engine->registerActionFunction(SEPlayMusicAction::classInfo(),
                                   [](const std::shared_ptr<SEAction>&, const std::string&, const std::string&, int32_t,
                                      int32_t) { throw std::runtime_error("no music"); });
    EXPECT_FALSE(run("phase_spin_end")) << "every finish action still ran";
    EXPECT_EQ(finishedAt.size(), 3u);
    // The exceptions are collected apart from the reports, one for each of the three matches.
    EXPECT_EQ(errors->uncaught.size(), 3u);
}

// The engine is built by hand here because the test must be its only owner, which the engine of
// the bed would not allow.
TEST_F(ScriptEngineTest, a_delayed_finish_outliving_its_engine_does_nothing) {
    auto rule = std::make_shared<SERule>();
    rule->phase = "phase_spin_end";
    rule->when = std::make_shared<SETrueCondition>();
    auto finish = std::make_shared<SEFinishAction>();
    finish->delay = "1";
    rule->what = {finish};
    auto own = std::make_shared<ScriptEngine>();
    own->rules = {rule};
    // init() gets the shape of the window, five reels of three rows, and the scheduler of the bed,
    // which outlives this engine and keeps its task.
    own->init(5, {3, 3, 3, 3, 3}, scheduler);
    int finished = 0;
    own->finishedSignal.add([&] { ++finished; });
    // The finish action is now waiting on the scheduler, so the engine goes away with a run still
    // open.
    EXPECT_TRUE(own->runRules(evaluator, "phase_spin_end", "BET", window5x3(), {}));
    std::weak_ptr<ScriptEngine> weak = own;
    own.reset();
    EXPECT_TRUE(weak.expired()) << "the scheduled finish does not keep it";
    // The task comes due at 1 and finds its engine gone. It has to notice this by itself, since
    // nothing removed it from the scheduler.
    advance(1);
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace lumi
