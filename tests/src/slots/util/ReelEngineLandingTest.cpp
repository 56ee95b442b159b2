// The reel engine's spin and stop bookkeeping, the reel events that reach the signals and the
// script, and the end of a landing with its one "SlotsReelsStopped".

#include "slots/util/ReelEngine.h"

#include <gtest/gtest.h>

#include "slots/dataModel/slots/SlotsOutcome.h"
#include "src/slots/support/ReelEngineBed.h"

namespace lumi {
namespace {

using testing::Lines;

// Every reel event of the script runs one action whose class names the event.
constexpr const char* kEvents = R"({
    "symbolHitEvents": [{"reelSet": "*", "symbol": "*", "reel": "*", "row": "*",
                         "what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]}],
    "symbolStoppedEvents": [{"reelSet": "*", "symbol": "*", "reel": "*", "row": "*",
                             "what": [{"_type": "dataModel.scriptEngine.SEStopSoundByIdAction"}]}],
    "reelsStartedEvents": [{"what": [{"_type": "dataModel.scriptEngine.SEPlayMusicAction"}]}],
    "reelStoppedEvents": [{"_type": "dataModel.scriptEngine.SEReelStoppedEvent", "reel": "*",
                           "what": [{"_type": "dataModel.scriptEngine.SEStopMusicAction"}]}],
    "allReelsStoppedWinEvents": [{"what": [{"_type": "dataModel.scriptEngine.SEPauseMusicAction"}]}],
    "allReelsStoppedLossEvents": [{"what": [{"_type": "dataModel.scriptEngine.SEUnpauseMusicAction"}]}],
    "allReelsStoppedEvents": [{"what": [{"_type": "dataModel.scriptEngine.SESetContextValueAction"}]}]})";

// A script whose one reels-stopped rule runs the given actions.
std::string landingRule(const std::string& what) {
    // The argument is raw JSON for one or more actions and goes into the list as it is. The
    // condition is always true, so the rule applies to every landing.
    return R"({"rules": [{"name": "landing", "phase": "phase_reels_stopped",
        "when": {"_type": "dataModel.scriptEngine.SETrueCondition"}, "what": [)" +
           what + "]}]}";
}

// Writes down the engine state when the all-reels-stopped event's action runs, and lets a test
// set the enabled flag as a reel class does.
class WatchedReel : public ReelEngine {
public:
    std::vector<std::string> statesAtAllStopped;
    // Sets the flag by hand, so a test can see spin() clear it without a reel class that would
    // raise it.
    void enableQuickStop() { quickStopEnabled_ = true; }
    void setReelState(std::string state) { reelState_ = std::move(state); }
    // Notes the state before passing the call on; the base call is still needed for the action to
    // appear among the dispatched ones. In kEvents this action belongs to the all-reels-stopped
    // event alone.
    void scriptSetContextValue(SESetContextValueAction& action, const std::string& reelSet, const std::string& symbol,
                               int32_t reel, int32_t row) override {
        statesAtAllStopped.push_back(reelState());
        ReelEngine::scriptSetContextValue(action, reelSet, symbol, reel, row);
    }
};

std::shared_ptr<SlotsOutcome> paying(double payout) {
    auto o = std::make_shared<SlotsOutcome>();
    // The outcome says "win" even for a payout of 0, so a test that expects a loss shows that the
    // payout decides and not this word.
    o->outcome = "win";
    o->payout = payout;
    return o;
}

class ReelEngineLandingTest : public testing::ReelEngineBed {
protected:
    std::shared_ptr<WatchedReel> withScript(const std::string& text) {
        auto engine = makeEngine<WatchedReel>();
        engine->setSpec(spec);
        engine->setScriptEngine(script(text));
        return engine;
    }
    // The frames, counted from the landing, in which "SlotsReelsStopped" arrived.
    std::vector<int> arrivalsAfter(int landingFrame) const {
        std::vector<int> out;
        // Turns absolute frame numbers into distances from the landing: a landing on frame 12 and
        // a signal on frame 17 give 5.
        for (const int f : reelsStoppedFrames) out.push_back(f - landingFrame);
        return out;
    }
    static const ReelEngine::Window& window() {
        // Rows come first, then reels: three rows of five names, read as window()[row][reel].
        // Being static, it can be handed out by reference.
        static const ReelEngine::Window w = {{"A", "B", "W", "S", "A"}, {"B", "W", "S", "A", "B"}, {"W", "S", "A", "B", "W"}};
        return w;
    }
};

TEST_F(ReelEngineLandingTest, each_landing_sends_one_reels_stopped_on_the_frame_after_its_rules_are_done) {
    struct Case {
        const char* name;
        std::string script;  // empty: no script
        int finishFrames;    // frames after the landing until the rules are done
    };
    // The signal is expected one frame after the rules are done. Without a script, or with rules
    // done within their run, that is frame 1; the finish 0.35 s later takes 4 frames, so the
    // signal comes on frame 5.
    const Case cases[] = {
        {"no script", "", 0},
        {"rules that finish inside their run", landingRule(R"({"_type": "dataModel.scriptEngine.SEFinishAction"})"), 0},
        {"a rule without a finish action", landingRule(R"({"_type": "dataModel.scriptEngine.SEPlaySoundAction"})"), 0},
        {"a rule that finishes 0.35 s later",
         landingRule(R"({"_type": "dataModel.scriptEngine.SEFinishAction", "delay": 0.35})"), 4},
    };
    for (const Case& c : cases) {
        // The list belongs to the fixture and is shared by the cases, so the arrivals of the
        // previous engine are removed.
        reelsStoppedFrames.clear();
        std::shared_ptr<ReelEngine> engine;
        if (c.script.empty()) {
            engine = makeEngine();
            engine->setSpec(spec);
        } else {
            engine = withScript(c.script);
        }
        engine->spin();
        engine->stop("base", window(), Value(), {paying(0)}, {0, 1, 2, 3, 4});
        // Taken just before the landing, as the zero point for the arrivals.
        const int landing = bed.frames;
        engine->onReelsStopped(engine->outcomes());
        EXPECT_EQ(engine->reelState(), "stopped") << c.name;
        EXPECT_TRUE(reelsStoppedFrames.empty()) << c.name << ": never within the landing";
        // Eight frames go past the latest expected arrival, frame 5, so a second signal would show
        // up in the list as well.
        frame(8);
        EXPECT_EQ(arrivalsAfter(landing), (std::vector<int>{c.finishFrames + 1})) << c.name;
        // Ends this engine before the next case, so that it cannot add signals to the shared list.
        engine->destroy();
    }
}

TEST_F(ReelEngineLandingTest, a_landing_left_waiting_when_the_next_spin_starts_adds_no_second_reels_stopped) {
    // Landing 1 waits for a finish 0.35 s off; the next spin and landing come before it. The old
    // wait is dropped with the spin, so its late finish stands for landing 2 alone.
    auto engine = withScript(landingRule(R"({"_type": "dataModel.scriptEngine.SEFinishAction", "delay": 0.35})"));
    engine->stop("base", window(), Value(), {}, {0, 0, 0, 0, 0});
    engine->onReelsStopped(engine->outcomes());
    // One frame is too short for the 0.35 s finish, so the first landing is still waiting when the
    // spin begins.
    frame();
    engine->spin();
    frame();
    engine->stop("base", window(), Value(), {}, {0, 0, 0, 0, 0});
    engine->onReelsStopped(engine->outcomes());
    // Long enough for the finishes of both landings to come due, so a signal kept from the first
    // one would raise the count to 2.
    frame(10);
    EXPECT_EQ(reelsStoppedFrames.size(), 1u);
}

TEST_F(ReelEngineLandingTest, the_landing_raises_win_or_loss_then_all_stopped_and_only_then_the_state_is_stopped) {
    struct Case {
        const char* name;
        std::optional<ReelEngine::Outcomes> outcomes;
        Lines traces;
    };
    // The trace gives reel set, symbol, reel and row. An event of the whole landing has no symbol
    // and -1 for reel and row.
    const std::string all = "SESetContextValueAction(base, , -1, -1)";
    // One payout above 0 anywhere in the list makes a win, so {0, 5} wins. An empty list is a
    // loss, whereas no list at all raises neither of the two and leaves just the common event.
    const Case cases[] = {
        {"a payout above 0", ReelEngine::Outcomes{paying(0), paying(5)},
         {"SEPauseMusicAction(base, , -1, -1)", all}},
        {"a payout of 1 chip", ReelEngine::Outcomes{paying(1)},
         {"SEPauseMusicAction(base, , -1, -1)", all}},
        {"no payout", ReelEngine::Outcomes{paying(0)}, {"SEUnpauseMusicAction(base, , -1, -1)", all}},
        {"an empty list", ReelEngine::Outcomes{}, {"SEUnpauseMusicAction(base, , -1, -1)", all}},
        {"no outcomes", std::nullopt, {all}},
    };
    auto engine = withScript(kEvents);
    for (const Case& c : cases) {
        // The console and the noted states are kept across the cases, so both are cleared for each
        // of them.
        bed.console->lines.clear();
        engine->statesAtAllStopped.clear();
        engine->spin();
        engine->stop("base", window(), Value(), {}, {});
        // No reel moves in this test, so the state is set by hand. It must still read "stopping"
        // when the last event's action runs and "stopped" once the call has returned.
        engine->setReelState("stopping");
        engine->onReelsStopped(c.outcomes);
        EXPECT_EQ(dispatchedActions(), c.traces) << c.name;
        EXPECT_EQ(engine->statesAtAllStopped, (std::vector<std::string>{"stopping"})) << c.name;
        EXPECT_EQ(engine->reelState(), "stopped") << c.name;
    }
}

TEST_F(ReelEngineLandingTest, reel_events_reach_the_signals_at_once_and_then_the_script) {
    auto engine = withScript(kEvents);
    std::vector<std::string> order;
    // Each signal notes how many actions had been dispatched by then, which shows whether it came
    // before or after the script's own action.
    reelsStarted->add([&](const ValueList&) { order.push_back("SlotsReelsStarted traces=" + std::to_string(dispatchedActions().size())); });
    reelStopped->add([&](const ValueList& v) {
        order.push_back("SlotsReelStopped " + std::to_string(v[0].asInteger().value_or(-1)) +
                        " traces=" + std::to_string(dispatchedActions().size()));
    });
    // Gives the engine its reel set name, which the later traces carry. The reels-started event
    // leaves the name empty all the same.
    engine->stop("free", window(), Value(), {}, {});
    engine->onReelsStarted();
    engine->onReelStopped(2);
    auto symbol = engine->getSymbolDisplayObject("W", 2);
    engine->onSymbolStopped(symbol, 2, 1);
    // A null symbol is ignored: no fourth action appears among the traces.
    engine->onSymbolStopped(nullptr, 2, 2);
    // The start signal saw no actions. The stop signal saw 1, that of the start event, so its own
    // action had not run yet.
    EXPECT_EQ(order, (std::vector<std::string>{"SlotsReelsStarted traces=0", "SlotsReelStopped 2 traces=1"}));
    EXPECT_EQ(stoppedReels, (std::vector<int32_t>{2}));
    EXPECT_EQ(dispatchedActions(), (Lines{"SEPlayMusicAction(, , -1, -1)",
                                      "SEStopMusicAction(free, , 2, -1)",
                                      "SEStopSoundByIdAction(free, W, 2, 1)"}));

    // Without a script the signals go all the same.
    auto bare = makeEngine();
    bare->setSpec(spec);
    order.clear();
    bare->onReelsStarted();
    bare->onReelStopped(4);
    EXPECT_EQ(order.size(), 2u);
    // The 2 is left from the first engine: both engines report to the same signals.
    EXPECT_EQ(stoppedReels, (std::vector<int32_t>{2, 4}));
}

TEST_F(ReelEngineLandingTest, symbol_hits_run_row_by_row_and_reel_by_reel_and_without_a_script_only_the_name_is_kept) {
    auto engine = withScript(kEvents);
    engine->onSymbolsHit("free", window());
    const Lines traces = dispatchedActions();
    // Stops the test on a wrong count, because the loops below index the list up to 14.
    ASSERT_EQ(traces.size(), 15u);
    for (int row = 0; row < 3; ++row) {
        for (int reel = 0; reel < 5; ++reel) {
            // Traces run along a row before going down, so row 1, reel 2 is entry 1 * 5 + 2 = 7,
            // with the symbol "S".
            EXPECT_EQ(traces[row * 5 + reel], "SEPlaySoundAction(free, " + window()[row][reel] + ", " +
                                                  std::to_string(reel) + ", " + std::to_string(row) + ")");
        }
    }
    EXPECT_EQ(engine->reelSetName(), "free");

    auto bare = makeEngine();
    bare->setSpec(spec);
    // Clears the 15 traces of the first engine, which would otherwise make the last check fail.
    bed.console->lines.clear();
    bare->onSymbolsHit("base", window());
    EXPECT_EQ(bare->reelSetName(), "base");
    EXPECT_TRUE(dispatchedActions().empty());
}

TEST_F(ReelEngineLandingTest, spin_clears_both_quick_stop_flags_and_the_names_of_the_reel_sets_go_to_the_context) {
    // The finish 5 s away keeps the rule in action for the whole test, so spin() has something to
    // drop.
    auto engine = withScript(landingRule(R"({"_type": "dataModel.scriptEngine.SEFinishAction", "delay": 5})"));
    // The last argument asks for a quick stop. The rest is stored as given and read back below.
    engine->stop("free", window(), Value(7), {paying(1)}, {5, 4, 3, 2, 1}, true);
    EXPECT_TRUE(engine->quickStopRequested());
    EXPECT_EQ(engine->reelSetName(), "free");
    EXPECT_EQ(engine->window(), window());
    EXPECT_EQ(engine->stops(), (std::vector<int32_t>{5, 4, 3, 2, 1}));
    ASSERT_TRUE(engine->outcomes());
    EXPECT_EQ(engine->outcomes()->size(), 1u);
    // stop() writes the current name to the screen's context; the spin further down writes the
    // same name as the previous one.
    EXPECT_EQ(screen->getContextValue("currentReelSetName").asString().value_or(""), "free");
    EXPECT_TRUE(engine->allowAnticipation());

    EXPECT_TRUE(engine->runScriptEngineRules(ScriptEngine::PHASE_REELS_STOPPED, "free", window(), {}));
    // The rule has started and waits for its finish, so it counts as in action.
    EXPECT_EQ(engine->scriptEngine()->rulesInAction(), 1);
    // Both quick stop flags are now up, so the two false readings after the spin show that it
    // cleared them.
    engine->enableQuickStop();
    engine->spin();
    EXPECT_FALSE(engine->quickStopRequested());
    EXPECT_FALSE(engine->quickStopEnabled());
    EXPECT_EQ(screen->getContextValue("previousReelSetName").asString().value_or(""), "free");
    EXPECT_EQ(engine->scriptEngine()->rulesInAction(), 0) << "outstanding rules are forgotten";
}

}  // namespace
}  // namespace lumi
