/*
 * Checks how a drum reel engine raises suspense when scatter or bonus symbols land: which reels it
 * marks, which cells it keeps as data, how marked reels spin and stop, and which signals go out. A
 * test builds a machine and a window of symbols, makes an engine from them, spins it and stops it
 * on that window. Marks and data can be read straight after the stop call, while signals and the
 * reset need the frames stepped until the reels have landed. The fixture's signal objects outlive
 * the engines, so tests that loop over cases share one recording.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "slots/util/AnticipationInfo.h"
#include "slots/util/SlotsAnticipationSignal.h"
#include "slots/util/SlotsFakeAnticipationSignal.h"
#include "src/slots/support/AnticipationLine.h"
#include "src/slots/support/DrumReelBed.h"

namespace lumi::testing {
namespace {

using Cells = std::vector<std::pair<int, int>>;  // (reel, row)
using Flags = std::vector<int>;                   // per reel

// The bed's machine with the scatter "Sc" and the bonus "Bn": each reel's strip S0 ... S11
// holds "Sc" at index 5 and "Bn" at index 6, unless the reel is left out.
class DrumReelAnticipationTest : public DrumReelBed {
protected:
    static std::shared_ptr<SlotMachineSpec> featureMachine(const std::vector<int>& withoutScatter = {}) {
        auto m = machine();
        m->symbols.push_back(symbol("Sc"));
        m->symbols.push_back(symbol("Bn"));
        m->scatterAnticipationSymbolNames = {"Sc"};
        for (int i = 0; i < 5; ++i) {
            std::vector<std::string> names = strip("S", 12);
            // A reel left out keeps its plain "S5" here, so its strip has no scatter at all; the
            // bonus symbol still goes on every reel.
            if (std::find(withoutScatter.begin(), withoutScatter.end(), i) == withoutScatter.end()) names[5] = "Sc";
            names[6] = "Bn";
            m->reelData[0][i] = std::make_shared<Reel>(std::make_shared<std::vector<std::string>>(names));
        }
        return m;
    }
    // A 3-row window of "S0" with the given cells set to `name`.
    static ReelEngine::Window window(const Cells& cells, const std::string& name = "Sc", ReelEngine::Window base = {}) {
        // An empty base means a fresh window. Passing an earlier result as the base lays a second
        // symbol over the first, which is how a window gets both "Sc" and "Bn".
        if (base.empty()) base.assign(3, std::vector<std::string>(5, "S0"));
        // Cells are written as reel and row, but the window is indexed by row first, so the two
        // swap here.
        for (const auto& [reel, row] : cells) base[row][reel] = name;
        return base;
    }
    DrumReelAnticipationTest() {
        // Connected once per test, not once per engine. The landing count is read when the signal
        // arrives, which gives each recorded line its place among the landings.
        anticipation->add([this](const ValueList& v) { signalsSeen.push_back(anticipationLine(v, landings.size())); });
    }
    void make(std::shared_ptr<SlotMachineSpec> spec, std::function<void(DrumReel&)> configure = [](DrumReel&) {}) {
        makeEngine(configure, {10, 10, 10, 10, 10}, std::move(spec));
        // Each new engine gets the fixture's signals, so the listener added in the constructor
        // hears it too.
        engine->signals.anticipation = anticipation;
        engine->signals.fakeAnticipation = fake;
    }
    Flags anticipating() {
        Flags out;
        // A win is reported only on a reel that is also anticipating; a reel that is not gives 0
        // whatever its win flag holds.
        for (int i = 0; i < 5; ++i) out.push_back(reel(i).anticipating() ? (reel(i).anticipationWon ? 2 : 1) : 0);
        return out;
    }
    Cells data() const {
        Cells out;
        // Keeps the engine's own order, so comparisons with the expected cells check the order as
        // well as the content.
        for (const auto& info : engine->anticipationData()) out.emplace_back(info->col, info->row);
        return out;
    }
    void spinAndStop(const ReelEngine::Window& w) {
        fullSpin(10);
        engine->stop("BET", w, Value(), {}, {0, 0, 0, 0, 0});
    }

    std::shared_ptr<SlotsAnticipationSignal> anticipation = std::make_shared<SlotsAnticipationSignal>();
    std::shared_ptr<SlotsFakeAnticipationSignal> fake = std::make_shared<SlotsFakeAnticipationSignal>();
    std::vector<std::string> signalsSeen;
};

// Flags: 0 not anticipating, 1 anticipating, 2 anticipating with a win.
struct ScatterCase {
    const char* name;
    std::vector<int> withoutScatter;
    Cells cells;
    // The size the window is cut to before the stop; the machine itself keeps five reels.
    int windowRows, windowReels;
    Flags expected;
    Cells data;
    // Whether the engine should be listening for landings right after the stop call, before a reel
    // has landed.
    bool listening;
};

// Two scatters on reels 0 and 2 mark reels 3 and 4 with 1. A third on reel 3 turns both into 2, so
// the reel that brings the third symbol counts as won along with those after it. Reels count, not
// cells: two scatters on reel 0 and one on reel 1 make two, and marking starts at reel 2.
TEST_F(DrumReelAnticipationTest, scatter_marks_the_reels_after_the_second_symbol_and_wins_from_the_third) {
    const std::vector<ScatterCase> cases = {
        {"two landed", {}, {{0, 0}, {2, 1}}, 3, 5, {0, 0, 0, 1, 1}, {{0, 0}, {2, 1}}, true},
        {"three landed", {}, {{0, 0}, {2, 1}, {3, 2}}, 3, 5, {0, 0, 0, 2, 2}, {{0, 0}, {2, 1}, {3, 2}}, true},
        {"reel 1 cannot show it", {1}, {{0, 0}, {2, 1}}, 3, 5, {0, 0, 0, 1, 1}, {{0, 0}, {2, 1}}, true},
        {"only one landed", {}, {{0, 0}}, 3, 5, {0, 0, 0, 0, 0}, {}, false},
        {"one cell per reel, the top-most", {}, {{0, 1}, {0, 2}, {1, 2}}, 3, 5, {0, 0, 1, 1, 1}, {{0, 1}, {1, 2}}, true},
        {"window narrower and shorter", {}, {{0, 0}, {2, 1}}, 2, 3, {0, 0, 0, 1, 1}, {{0, 0}, {2, 1}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(featureMachine(c.withoutScatter));
        ReelEngine::Window w = window(c.cells);
        // Cut to 2 rows and 3 reels, the window still holds the cells (0, 0) and (2, 1), and the
        // marks must reach reels 3 and 4 although it has no column for them.
        w.resize(static_cast<std::size_t>(c.windowRows));
        for (auto& row : w) row.resize(static_cast<std::size_t>(c.windowReels));
        spinAndStop(w);
        EXPECT_EQ(anticipating(), c.expected);
        EXPECT_EQ(data(), c.data);
        EXPECT_EQ(engine->anticipationListening(), c.listening);
        engine->destroy();
        engine.reset();
    }
}

struct LineCase {
    const char* name;
    std::string type;
    std::vector<std::vector<int32_t>> paylines;
    Cells cells;
    Flags expected;
    std::size_t dataSize;
};

// Unlike the scatter rule, a run has to start at reel 0 and follow a payline without a gap, and it
// marks only the next reel. A run on reels 0 and 1 marks reel 2 alone; a run on 0 to 2 wins on
// reels 2 and 3 and leaves reel 4 unmarked. A payline that ends with the run has no next reel, so
// there are neither marks nor data.
TEST_F(DrumReelAnticipationTest, line_marks_the_reel_after_a_run_of_two_and_wins_after_three) {
    const std::vector<std::vector<int32_t>> middle = {{1, 1, 1, 1, 1}};
    const std::vector<LineCase> cases = {
        {"run of two", "line", middle, {{0, 1}, {1, 1}}, {0, 0, 1, 0, 0}, 2},
        {"run of three", "line", middle, {{0, 1}, {1, 1}, {2, 1}}, {0, 0, 2, 2, 0}, 3},
        {"broken run", "line", middle, {{0, 1}, {2, 1}, {3, 1}}, {0, 0, 0, 0, 0}, 0},
        {"run to the last reel", "line", middle, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}, {0, 0, 2, 2, 2}, 5},
        {"payline shorter than the reels", "line", {{1, 1}}, {{0, 1}, {1, 1}}, {0, 0, 0, 0, 0}, 0},
        {"second payline", "line", {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}}, {{0, 1}, {1, 1}}, {0, 0, 1, 0, 0}, 2},
        {"line without paylines", "line", {}, {{0, 1}, {1, 1}, {2, 1}}, {0, 0, 0, 0, 0}, 0},
        {"unknown type", "ways", middle, {{0, 1}, {1, 1}, {2, 1}}, {0, 0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto spec = featureMachine();
        // The symbol names still come from the scatter list; the type only picks the rule. With
        // "ways" even three scatters on neighbouring reels mark nothing.
        spec->anticipationType = c.type;
        spec->setPaylines(c.paylines);
        make(spec);
        spinAndStop(window(c.cells));
        EXPECT_EQ(anticipating(), c.expected);
        EXPECT_EQ(engine->anticipationData().size(), c.dataSize);
        EXPECT_EQ(engine->anticipationListening(), c.dataSize > 0);
        engine->destroy();
        engine.reset();
    }
}

TEST_F(DrumReelAnticipationTest, marks_of_the_name_lists_add_up_and_the_last_qualifying_list_holds_the_data) {
    auto spec = featureMachine();
    spec->bonusAnticipationSymbolNames = {"Bn"};
    make(spec);
    // Two scatters (reels 0 and 1) mark 2 to 4; three bonus symbols (reels 0, 2, 3) win 3 and 4.
    ReelEngine::Window w = window({{0, 0}, {1, 0}});
    // The bonus symbols go in row 1 because reel 0 already has a scatter in row 0; in the same
    // cell they would overwrite it.
    w = window({{0, 1}, {2, 1}, {3, 1}}, "Bn", w);
    spinAndStop(w);
    // Reel 2 has only the scatter's mark. Reels 3 and 4 are marked by both lists, and the bonus
    // win is not lowered by the scatter's plain mark.
    EXPECT_EQ(anticipating(), (Flags{0, 0, 1, 2, 2}));
    EXPECT_EQ(data(), (Cells{{0, 1}, {2, 1}, {3, 1}}));
    // A bonus list that does not qualify leaves the scatter's cells.
    spinAndStop(window({{0, 0}, {1, 0}}));
    EXPECT_EQ(data(), (Cells{{0, 0}, {1, 0}}));
}

TEST_F(DrumReelAnticipationTest, an_anticipating_reel_spins_at_its_speed_and_is_asked_to_stop_the_frame_after_the_landing) {
    make(featureMachine(), [](DrumReel& e) { e.anticipationSpeed = 9; });
    fullSpin(10);
    // Reel 3 starts from a standstill while reel 4 keeps its spinning speed, so both reaching 9
    // shows that the result does not depend on the speed before.
    reel(3).speed = 0;
    engine->stop("BET", window({{0, 0}, {2, 1}}), Value(), {}, {0, 0, 0, 0, 0});
    step(40);
    EXPECT_DOUBLE_EQ(reel(3).speed, 9);
    EXPECT_DOUBLE_EQ(reel(4).speed, 9);
    // Reel 2 brings the second scatter but is not marked itself, so the anticipation speed must
    // not reach it.
    EXPECT_DOUBLE_EQ(reel(2).speed, 6);
    int landedAt = stepUntil([&] { return reel(2).state == "STOPPED"; });
    ASSERT_GT(landedAt, 0);
    // The landing of reel 2 releases reel 3 only on the following frame, so the state is checked
    // on both sides of one step.
    EXPECT_EQ(reel(3).state, "SPINNING");
    step();
    EXPECT_EQ(reel(3).state, "STOP_REQ");
}

// A marked reel is shown when the reel before it in stop order lands and hidden when it lands
// itself; after the fifth landing every reel gets a reset hide. In the reversed order reel 4 lands
// first, so it is hidden without having been shown, and reel 2 gets no suspense because the marks
// still go by reel index.
TEST_F(DrumReelAnticipationTest, the_suspense_signals_follow_the_landings_in_stop_sequence) {
    struct Case {
        const char* name;
        std::optional<std::vector<int32_t>> order;
        Cells cells;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"index order",
         std::nullopt,
         {{0, 0}, {2, 1}},
         {"show 3 data 2 after 3", "hide 3 data 2 after 4", "show 4 data 2 after 4", "hide 4 data 2 after 5",
          "hide 0 reset data 2 after 5", "hide 1 reset data 2 after 5", "hide 2 reset data 2 after 5",
          "hide 3 reset data 2 after 5", "hide 4 reset data 2 after 5"}},
        {"won",
         std::nullopt,
         {{0, 0}, {2, 1}, {3, 0}},
         {"show 3 data 3 after 3", "hide 3 won data 3 after 4", "show 4 data 3 after 4", "hide 4 won data 3 after 5",
          "hide 0 reset data 3 after 5", "hide 1 reset data 3 after 5", "hide 2 reset data 3 after 5",
          "hide 3 reset data 3 after 5", "hide 4 reset data 3 after 5"}},
        {"stop order 4 to 0",
         std::vector<int32_t>{4, 3, 2, 1, 0},
         {{0, 0}, {2, 1}},
         {"hide 4 data 2 after 1", "show 3 data 2 after 1", "hide 3 data 2 after 2", "hide 0 reset data 2 after 5",
          "hide 1 reset data 2 after 5", "hide 2 reset data 2 after 5", "hide 3 reset data 2 after 5",
          "hide 4 reset data 2 after 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(featureMachine(), [&c](DrumReel& e) {
            if (c.order) e.reelSetStopOrder = ReelEngine::StopOrder{{"BET", *c.order}};
        });
        // The recordings and counters carry over from the previous case. Without clearing them the
        // "after" numbers would run on, and the wait below would be met at once.
        landings.clear();
        signalsSeen.clear();
        reelsStoppedCount = 0;
        spinAndStop(window(c.cells));
        ASSERT_GT(stepUntil([&] { return reelsStoppedCount > 0; }), 0);
        EXPECT_EQ(signalsSeen, c.expected);
        EXPECT_FALSE(engine->anticipationListening());
        EXPECT_EQ(anticipating(), (Flags{0, 0, 0, 0, 0}));
        engine->destroy();
        engine.reset();
    }
}

TEST_F(DrumReelAnticipationTest, the_reset_stops_symbol_animations_only_after_a_spin_with_anticipation) {
    for (const bool withAnticipation : {true, false}) {
        SCOPED_TRACE(withAnticipation);
        make(featureMachine());
        reelsStoppedCount = 0;
        spinAndStop(window(withAnticipation ? Cells{{0, 0}, {2, 1}} : Cells{{0, 0}}));
        // Waits for the last reel rather than for the stopped count, so that the animation starts
        // after the final landing but ahead of the reset it is meant to meet.
        ASSERT_GT(stepUntil([&] { return reel(4).state == "STOPPED"; }), 0);
        // As a rule of the landing phase would.
        engine->animateSymbol(engine->getVisibleSymbolDisplayObject(0, 0));
        ASSERT_GT(stepUntil([&] { return reelsStoppedCount > 0; }), 0);
        EXPECT_EQ(engine->animatedSymbols().size(), withAnticipation ? 0u : 1u);
        engine->destroy();
        engine.reset();
    }
}

TEST_F(DrumReelAnticipationTest, fake_anticipation_lists_the_window_and_sends_it_at_each_landing) {
    auto spec = featureMachine();
    spec->bonusAnticipationSymbolNames = {"Bn"};
    make(spec, [](DrumReel& e) { e.enableFakeAnticipation = true; });
    std::vector<std::string> sent;
    // Writes each signal as the reel that landed, then both lists as reel/row pairs, for example
    // "0 freeSpin: 1/2 bonus: 0/1 3/0 3/2". A missing map or list leaves its part blank instead of
    // failing here.
    fake->add([&](const ValueList& v) {
        const auto map = v[1].asObject();
        std::string line = std::to_string(v[0].asInteger().value_or(-1));
        for (const char* key : {"freeSpin", "bonus"}) {
            line += std::string(" ") + key + ":";
            const auto list = map ? map->get(key).asArray() : Ref<Array>();
            for (std::size_t i = 0; list && i < list->size(); ++i) {
                const auto info = list->at(i).asHost<AnticipationInfo>();
                line += " " + std::to_string(info->col) + "/" + std::to_string(info->row);
            }
        }
        sent.push_back(line);
    });
    EXPECT_EQ(engine->getAnticipationSymbolRow("bonus", 2), 0);  // no list yet
    // One scatter only (no real anticipation), bonus symbols on reels 0 and 3, two on reel 3.
    ReelEngine::Window w = window({{1, 2}});
    w = window({{3, 2}, {0, 1}, {3, 0}}, "Bn", w);
    spinAndStop(w);
    ASSERT_GT(stepUntil([&] { return reelsStoppedCount > 0; }), 0);
    ASSERT_EQ(sent.size(), 5u);  // once per landing, though both set-ups asked for the listener
    // Both bonus cells of reel 3 are listed, where the real anticipation keeps one cell per reel.
    // The lists are complete from the first landing and go out unchanged with the later ones.
    EXPECT_EQ(sent[0], "0 freeSpin: 1/2 bonus: 0/1 3/0 3/2");
    EXPECT_EQ(sent[4], "4 freeSpin: 1/2 bonus: 0/1 3/0 3/2");
    EXPECT_FALSE(engine->anticipationListening());

    struct Row {
        const char* key;
        int32_t reel;
        int32_t expected;
    };
    // The answer is the top-most listed row: reel 3 has bonus symbols in rows 0 and 2 and gives 0.
    // A reel absent from a filled list gives the largest 32-bit integer, while an unknown key
    // gives 0.
    for (const Row& r : {Row{"bonus", 3, 0}, Row{"bonus", 0, 1}, Row{"bonus", 2, 2147483647}, Row{"freeSpin", 1, 2},
                         Row{"other", 1, 0}}) {
        SCOPED_TRACE(std::string(r.key) + " " + std::to_string(r.reel));
        EXPECT_EQ(engine->getAnticipationSymbolRow(r.key, r.reel), r.expected);
    }
    // The next set-up empties the lists: an empty list answers 0.
    spinAndStop(window({}));
    EXPECT_EQ(engine->getAnticipationSymbolRow("bonus", 2), 0);
}

// The position alone decides what a duplicate is: another name on (1, 2) is refused and the first
// name stays, while (2, 1) is a different cell and is accepted.
TEST_F(DrumReelAnticipationTest, a_second_entry_for_the_same_cell_is_refused) {
    DrumReel::AnticipationList list;
    EXPECT_TRUE(DrumReel::addAnticipationSymbol("Sc", 1, 2, list));
    EXPECT_FALSE(DrumReel::addAnticipationSymbol("Bn", 1, 2, list));
    EXPECT_TRUE(DrumReel::addAnticipationSymbol("Sc", 2, 1, list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->symbolName, "Sc");
}

}  // namespace
}  // namespace lumi::testing
