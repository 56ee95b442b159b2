// The script engine's reel events: the named values each stores, the filters of the cell and
// reel events, and the truth of an event's `when`.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/value/TypedVector.h"
#include "slots/dataModel/scriptEngine/SEPlaySoundAction.h"
#include "slots/dataModel/scriptEngine/SESymbolHitEvent.h"
#include "src/slots/support/ScriptEngineBed.h"

namespace lumi {
namespace {

using testing::HandledAction;

class ScriptEngineEventsTest : public testing::ScriptEngineBed {
protected:
    // An event list of one event of the kind with the given keys, playing a sound.
    std::string script(std::string_view list, std::string_view kind, std::string_view keys) {
        return std::string(R"({")") + std::string(list) + R"(": [{"_type": "dataModel.scriptEngine.)" + std::string(kind) +
               R"(", "what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}])" +
               (keys.empty() ? "" : ", ") + std::string(keys) + "}]}";
    }

    // The cells of the 5 x 3 window (and of two reel sets) on which a symbol-hit event fires.
    std::string cellsHit(std::string_view keys) {
        start(script("symbolHitEvents", "SESymbolHitEvent", keys), {&SEPlaySoundAction::classInfo()});
        std::string hits;
        for (const char* reelSet : {"BET", "FREE"}) {
            for (int32_t row = 0; row < 3; ++row) {
                for (int32_t reel = 0; reel < 5; ++reel) {
                    handled.clear();
                    engine->symbolHit(evaluator, reelSet, testing::window5x3()[row][reel], reel, row);
                    if (handled.empty()) continue;
                    if (!hits.empty()) hits += " ";
                    hits += std::string(reelSet) + ":" + std::to_string(reel) + std::to_string(row);
                }
            }
        }
        return hits;
    }
};

TEST_F(ScriptEngineEventsTest, each_event_stores_its_named_values_before_its_events_are_tested) {
    start(R"js({"symbolHitEvents": [{"when": "({reel} == 3 && {row} == 1 && {symbol} == 'S' && {reelSet} == 'FREE')",
                                   "what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]}],
              "symbolStoppedEvents": [{"what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]}],
              "reelStoppedEvents": [{"_type": "dataModel.scriptEngine.SEReelStoppedEvent", "reel": "*",
                                     "what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]}],
              "reelsStartedEvents": [{"what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]}],
              "allReelsStoppedEvents": [{"what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]}],
              "allReelsStoppedWinEvents": [{"what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]}],
              "allReelsStoppedLossEvents": [{"what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]}]})js",
          {&SEPlaySoundAction::classInfo()});
    using Names = std::vector<std::string>;
    // (the call, the names stored in order: the event's, then "reel" and "row" of the dispatch,
    // and the reel set, symbol, reel and row handed to the handler).
    const struct {
        std::function<void()> raise;
        Names stored;
        HandledAction handled;
    } rows[] = {
        {[&] { engine->symbolHit(evaluator, "FREE", "S", 3, 1); }, {"reelSet", "symbol", "reel", "row", "reel", "row"},
         {"SEPlaySoundAction", "FREE", "S", 3, 1, 0}},
        {[&] { engine->symbolStopped(evaluator, "BET", "A", 0, 2); }, {"reelSet", "symbol", "reel", "row", "reel", "row"},
         {"SEPlaySoundAction", "BET", "A", 0, 2, 0}},
        {[&] { engine->reelStopped(evaluator, "BET", 4); }, {"reelSet", "reel", "reel", "row"},
         {"SEPlaySoundAction", "BET", "", 4, -1, 0}},
        {[&] { engine->reelsStarted(evaluator); }, {"reel", "row"}, {"SEPlaySoundAction", "", "", -1, -1, 0}},
        {[&] { engine->allReelsStopped(evaluator, "BET"); }, {"reelSet", "reel", "row"},
         {"SEPlaySoundAction", "BET", "", -1, -1, 0}},
        {[&] { engine->allReelsStoppedWin(evaluator, "BET"); }, {"reelSet", "reel", "row"},
         {"SEPlaySoundAction", "BET", "", -1, -1, 0}},
        {[&] { engine->allReelsStoppedLoss(evaluator, "FREE"); }, {"reelSet", "reel", "row"},
         {"SEPlaySoundAction", "FREE", "", -1, -1, 0}},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        evaluator.stored.clear();
        handled.clear();
        rows[i].raise();
        EXPECT_EQ(evaluator.stored, rows[i].stored) << "row " << i;
        ASSERT_EQ(handled.size(), 1u) << "row " << i;
        EXPECT_EQ(handled[0].reelSet, rows[i].handled.reelSet) << "row " << i;
        EXPECT_EQ(handled[0].symbol, rows[i].handled.symbol) << "row " << i;
        EXPECT_EQ(handled[0].reel, rows[i].handled.reel) << "row " << i;
        EXPECT_EQ(handled[0].row, rows[i].handled.row) << "row " << i;
    }
    // The named values are the screen's own.
    EXPECT_EQ(Coercion::toText(model.getContextValue("reelSet")), "FREE");
    // A symbol-hit with other values does not pass the `when` that reads them.
    handled.clear();
    engine->symbolHit(evaluator, "FREE", "S", 3, 2);
    EXPECT_TRUE(handled.empty());
}

TEST_F(ScriptEngineEventsTest, the_filters_of_the_cell_events) {
    // (the event's filter keys, the cells "reelSet:reelrow" it fires on). The window's "S" cells
    // are 10, 01 and 31.
    const struct {
        const char* keys;
        const char* hits;
    } rows[] = {
        {R"("reelSet": "*", "symbol": "S", "reel": "*", "row": "*")", "BET:10 BET:01 BET:31 FREE:10 FREE:01 FREE:31"},
        {R"("reelSet": "BET", "symbol": "*", "reel": [1, 2], "row": "*")", "BET:10 BET:20 BET:11 BET:21 BET:12 BET:22"},
        {R"("reelSet": ["FREE"], "symbol": ["S"], "reel": ["*"], "row": "*")", "FREE:10 FREE:01 FREE:31"},
        {R"("reelSet": ["BET", "FREE"], "symbol": ["S", "A"], "reel": [3], "row": [1, 2])",
         "BET:31 BET:32 FREE:31 FREE:32"},
        {R"("reelSet": "BET", "symbol": "*", "reel": ["2"], "row": "0")", "BET:20"},
        {R"("reelSet": "BET", "symbol": "*", "reel": "2", "row": 2.9)", "BET:22"},
        // A list of several entries holds numbers: a numeric text there is no index.
        {R"("reelSet": "BET", "symbol": "*", "reel": ["2", 4], "row": 0)", "BET:40"},
        // Only a list of one entry stands for its entry: several "*" are texts like any other.
        {R"("reelSet": ["*", "X"], "symbol": "*", "reel": 0, "row": 0)", ""},
        // An absent or non-numeric index is 0; an absent reel set or symbol never matches.
        {R"("reelSet": "BET", "symbol": "*", "row": "top")", "BET:00"},
        {R"("symbol": "*", "reel": "*", "row": "*")", ""},
        {R"("reelSet": "*", "reel": "*", "row": "*")", ""},
        {R"("reelSet": "*", "symbol": "s", "reel": "*", "row": "*")", ""},
        // Indices outside the window never come; -1 is an index like another.
        {R"("reelSet": "BET", "symbol": "*", "reel": -1, "row": "*")", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(cellsHit(row.keys), row.hits) << row.keys;
}

TEST_F(ScriptEngineEventsTest, a_symbol_list_of_one_entry_fires_exactly_like_the_symbol_itself) {
    for (const char* symbol : {"S", "A", "Wild", "*"}) {
        const std::string text = cellsHit(std::string(R"("reelSet": "*", "reel": "*", "row": "*", "symbol": ")") + symbol + "\"");
        const std::string list = cellsHit(std::string(R"("reelSet": "*", "reel": "*", "row": "*", "symbol": [")") + symbol + "\"]");
        EXPECT_EQ(text, list) << symbol;
        EXPECT_FALSE(text.empty()) << symbol;
    }
}

TEST_F(ScriptEngineEventsTest, the_filters_of_the_reel_stopped_event) {
    // (the event's keys, the reels "reelSet:reel" on whose stop it fires, over reels 0 to 4 of
    // two reel sets).
    const struct {
        const char* keys;
        const char* fires;
    } rows[] = {
        {R"("reel": "*", "reelSet": "FREE")", "BET:0 BET:1 BET:2 BET:3 BET:4 FREE:0 FREE:1 FREE:2 FREE:3 FREE:4"},
        {R"("reel": 2, "reelSet": "FREE")", "FREE:2"},
        {R"("reel": "2")", "BET:2 FREE:2"},
        {R"("reel": "2.7", "reelSet": "BET")", "BET:2"},
        {R"("reelSet": "BET")", "BET:0"},
        {R"("reel": "last")", "BET:0 FREE:0"},
        {R"("reel": 2, "reelSet": "")", ""},
        // Its `when` is tested too.
        {R"("reel": "*", "when": "{never}")", ""},
    };
    for (const auto& row : rows) {
        start(script("reelStoppedEvents", "SEReelStoppedEvent", row.keys), {&SEPlaySoundAction::classInfo()});
        std::string fires;
        for (const char* reelSet : {"BET", "FREE"}) {
            for (int32_t reel = 0; reel < 5; ++reel) {
                handled.clear();
                engine->reelStopped(evaluator, reelSet, reel);
                if (handled.empty()) continue;
                if (!fires.empty()) fires += " ";
                fires += std::string(reelSet) + ":" + std::to_string(reel);
            }
        }
        EXPECT_EQ(fires, row.fires) << row.keys;
    }
}

TEST_F(ScriptEngineEventsTest, filters_given_as_typed_vectors_match_like_lists) {
    // A "Data" resource read from AMF3 may hold a filter as a typed vector.
    auto ints = TypedVector::make(TypedVector::ElementType::Int);
    ints->ints() = {1, 2};
    auto names = TypedVector::make(TypedVector::ElementType::Object);
    names->objects() = {Value("S"), Value("A")};
    auto wildcard = TypedVector::make(TypedVector::ElementType::Object);
    wildcard->objects() = {Value("*")};
    const Value reels(ints), symbols(names), any(wildcard);
    EXPECT_FALSE(SESymbolHitEvent::indexMatches(reels, 0));
    EXPECT_TRUE(SESymbolHitEvent::indexMatches(reels, 1));
    EXPECT_TRUE(SESymbolHitEvent::indexMatches(reels, 2));
    EXPECT_FALSE(SESymbolHitEvent::indexMatches(reels, 3));
    EXPECT_TRUE(SESymbolHitEvent::nameMatches(symbols, "S"));
    EXPECT_TRUE(SESymbolHitEvent::nameMatches(symbols, "A"));
    EXPECT_FALSE(SESymbolHitEvent::nameMatches(symbols, "B"));
    EXPECT_TRUE(SESymbolHitEvent::nameMatches(any, "B"));
    EXPECT_TRUE(SESymbolHitEvent::indexMatches(any, 4));
}

TEST_F(ScriptEngineEventsTest, an_events_when_holds_unless_it_gives_false_zero_nan_an_empty_text_or_none) {
    const struct {
        Value value;
        bool fires;
    } rows[] = {
        {Value(false), false}, {Value(0), false}, {Value(std::numeric_limits<double>::quiet_NaN()), false},
        {Value(""), false},    {Value::null(), false}, {Value(true), true},
        {Value(-1), true},     {Value("0"), true},  {Value("false"), true},
    };
    start(R"({"reelsStartedEvents": [{"when": "{flag}", "what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]}],
              "allReelsStoppedEvents": [{"what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]},
                                        {"when": "{missing}", "what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]},
                                        {"when": "", "what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]}]})",
          {&SEPlaySoundAction::classInfo()});
    for (const auto& row : rows) {
        model.setContextValue("flag", row.value);
        handled.clear();
        engine->reelsStarted(evaluator);
        EXPECT_EQ(!handled.empty(), row.fires) << row.value.kindName() << " " << Coercion::toText(row.value);
    }
    // Absent: it applies; a name without a value or an empty expression: it does not.
    handled.clear();
    engine->allReelsStopped(evaluator, "BET");
    EXPECT_EQ(handled.size(), 1u);
}

TEST_F(ScriptEngineEventsTest, lists_that_are_never_raised_and_absent_lists_run_nothing) {
    start(R"({"responseReceivedEvents": [{"what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]}],
              "reelNudgedEvents": [{"what": [{"_type": "dataModel.scriptEngine.SEPlaySoundAction"}]}],
              "symbolHitEvents": [{"reelSet": "*", "symbol": "*", "reel": "*", "row": "*"}]})",
          {&SEPlaySoundAction::classInfo()});
    engine->reelsStarted(evaluator);
    engine->symbolHit(evaluator, "BET", "A", 0, 0);
    engine->symbolStopped(evaluator, "BET", "A", 0, 0);
    engine->reelStopped(evaluator, "BET", 0);
    engine->allReelsStopped(evaluator, "BET");
    engine->runRules(evaluator, "phase_response_received", "BET", testing::window5x3(), {});
    EXPECT_TRUE(handled.empty());
    EXPECT_TRUE(traces().empty());
}

}  // namespace
}  // namespace lumi
