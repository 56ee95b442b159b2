// The slot screen's win highlighting on the theme "Lucky Reels": outcomes mapped from JSON as
// the slots service maps them, the reels showing the initial stop (rows 0 to 2: "S3 S1 S4 S1
// S5", "S4 S2 S5 S2 S6", "S5 S3 S6 S3 S7"), boxes read from the box layer's drawing, sounds
// from the screen's sound manager.

#include <gtest/gtest.h>

#include <cmath>

#include "core/schedule/MiniProcessManager.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/spec/Symbol.h"
#include "src/slotscreen/support/SlotHighlightBed.h"

namespace lumi {
namespace {

using Lines = std::vector<std::string>;
using Outcomes = SlotsTemplateView::Outcomes;

// A line win: its payout, matched cells and played line, and further fields.
std::string win(double payout, const std::string& cells, const std::string& line = "[1, 1, 1, 1, 1]",
                const std::string& extra = "") {
    // The cells are pairs of reel and row, while the line gives one row per reel. The extra text
    // goes in right after the win object, so it has to begin with a comma, as kBonus does.
    std::ostringstream out;
    out << R"({"_type": "com.vantrelgames.slots.data.SlotsWin", "outcome": "win", "payout": )" << payout
        << R"(, "payline": )" << line << R"(, "win": {"payline": )" << cells << "}" << extra << "}";
    return out.str();
}
constexpr const char* kBonus = R"(, "bonusResult": {"_type": "com.vantrelgames.slots.bonus.BonusOutcome", "name": "Pick"})";

// Opens the slot screen with three line colours and a machine colour. A test maps outcomes from
// JSON, starts a highlight, moves time on with tick, and then compares the drawn boxes, the
// symbols' plays, the sounds and the step counters. The boxes replace each other from step to
// step, whereas plays keeps collecting until it is cleared.
class SlotsTemplateViewHighlightsTest : public testing::SlotHighlightBed {
protected:
    void SetUp() override {
        // Three colours only, so a fourth position has to fall back to the machine's colour set
        // below.
        spec->highlightColors = {0xFF0000, 0x00FF00, 0x0000FF};
        spec->highlightColor = 0xFFFFFF;
        open();
        // A fatal failure in SetUp makes googletest skip the test's body, so the tests may use the
        // view without checking it.
        ASSERT_TRUE(view->isLoaded());
        // Reading the sounds also empties their list; this throws away whatever was heard while
        // the screen opened.
        played();
    }
    std::shared_ptr<Symbol> symbol(const std::string& name) const {
        for (const auto& s : spec->symbols)
            if (s->name == name) return s;
        // The callers use the result without a check, so they may only ask for names that the spec
        // holds.
        return nullptr;
    }
    // Written as JSON text, which keeps three states apart: null while no line has been set, -1
    // for a line that is not among the paylines, and otherwise the payline's index.
    std::string lineContext() const { return json::write(view->getContextValue(SlotsTemplateView::LINE_CONTEXT)); }
    bool running() const { return view->localProcessManager()->hasAnimation(SlotsTemplateView::HIGHLIGHT_SEQUENCE); }
    // The expected box of a cell, by the layout's numbers: cells 60 x 60 with the engine's
    // gaps, the window at (20, 30) and 1000 high, three rows per reel.
    static std::string boxAt(int reel, int row, const char* color, double hGap = 0, double vGap = 0, int rows = 3) {
        // The shift is the part of the reel's height by which it differs from the window, counted
        // in rows. Three rows without gaps are 180 high: 1 - 1000 / 180 is about -4.56, times 60
        // about -273.3, so row 0 lands at 30 + 273.3 = 303.3 and row 1 at 363.3. With one row the
        // shift is 0 and the box lies at 30.
        const double offset = rows > 1 ? 1 - 1000 / (60.0 * rows + vGap * (rows - 1)) : 0;
        return number(reel * (60 + hGap) + 20) + "," + number(row * (60 + vGap) + 30 - offset * (60 + vGap)) + " #" + color;
    }
};

TEST_F(SlotsTemplateViewHighlightsTest, outcomes_are_numbered_as_they_came_then_ordered_bonus_free_spins_and_payout) {
    // Each win would lead by a different rule: the first pays most, the second and fourth carry 5
    // and 10 free spins, and the third has a bonus but pays only 10.
    const auto list = outcomes("[" + win(1000, "[[0, 1]]") + "," + win(500, "[[1, 1]]", "[0, 0, 0, 0, 0]", R"(, "freeSpins": 5)") +
                               "," + win(10, "[[2, 1]]", "[2, 2, 2, 2, 2]", kBonus) + "," +
                               win(1, "[[3, 1]]", "[1, 1, 1, 1, 1]", R"(, "freeSpins": 10)") + "]");
    ASSERT_EQ(list.size(), 4u);
    // Sorting changes the order only. The index stays the place in the answer, and the colours and
    // step counters go by it.
    view->sortOutcomes(list);
    std::vector<int> order;
    for (const auto& o : view->sortedOutcomes()) order.push_back(o->index);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 0})) << "bonus, 10 spins, 5 spins, then the line paying 1000";
    // Equal spin counts rank the same whatever they pay; otherwise the payout decides.
    SlotsOutcome a, b;
    a.freeSpins = b.freeSpins = 5;
    a.payout = 1;
    b.payout = 900;
    EXPECT_EQ(SlotsTemplateView::outcomeSort(a, b), 0);
    // With no spins on either side a pays 1 against 900; a result above 0 puts a behind b.
    a.freeSpins = b.freeSpins = 0;
    EXPECT_GT(SlotsTemplateView::outcomeSort(a, b), 0);

    // The step counters grow with an answer longer than the payline count + 2.
    EXPECT_EQ(view->lineHighlightCounts().size(), 5u);
    // The size of 5 stands for three paylines plus 2. Six outcomes need one counter more, so the
    // list grows to 6.
    view->sortOutcomes(outcomes("[" + win(1, "[[0, 0]]") + "," + win(1, "[[0, 0]]") + "," + win(1, "[[0, 0]]") + "," +
                                win(1, "[[0, 0]]") + "," + win(1, "[[0, 0]]") + "," + win(1, "[[0, 0]]") + "]"));
    EXPECT_EQ(view->lineHighlightCounts().size(), 6u);
}

TEST_F(SlotsTemplateViewHighlightsTest, only_paying_wins_with_matched_cells_get_a_step) {
    // The first row meets all conditions. The next three each break one: no payout, no win object,
    // an empty cell list. The two jackpots pay and have cells, and are refused for their type.
    const struct {
        const char* json;
        bool step;
    } cases[] = {
        {R"({"_type": "com.vantrelgames.slots.data.SlotsWin", "outcome": "win", "payout": 5, "win": {"payline": [[0, 0]]}})", true},
        {R"({"_type": "com.vantrelgames.slots.data.SlotsWin", "outcome": "win", "payout": 0, "win": {"payline": [[0, 0]]}})", false},
        {R"({"_type": "com.vantrelgames.slots.data.SlotsWin", "outcome": "win", "payout": 5})", false},
        {R"({"_type": "com.vantrelgames.slots.data.SlotsWin", "outcome": "win", "payout": 5, "win": {"payline": []}})", false},
        {R"({"_type": "com.vantrelgames.slots.data.SlotsProgressiveJackpot", "outcome": "Jackpot", "payout": 900,
             "win": {"payline": [[0, 0]]}})", false},
        {R"({"_type": "com.vantrelgames.slots.data.SlotsMysteryJackpot", "outcome": "mysteryJackpot", "payout": 300,
             "win": {"payline": [[0, 0]]}})", false},
    };
    for (const auto& c : cases) {
        const auto list = outcomes(std::string("[") + c.json + "]");
        ASSERT_EQ(list.size(), 1u) << c.json;
        EXPECT_EQ(SlotsTemplateView::shouldHighlightOutcome(*list[0]), c.step) << c.json;
    }
}

TEST_F(SlotsTemplateViewHighlightsTest, the_same_cells_test_looks_at_line_wins_only) {
    // Has no line win type, so its cell at (4, 4) must not count as a difference between the wins
    // around it.
    const std::string plain = R"({"outcome": "scatter", "payout": 5, "win": {"payline": [[4, 4]]}})";
    // A line win without a matched list is not passed over like the plain outcome; beside another
    // win it makes the answer false.
    const std::string bare = R"({"_type": "com.vantrelgames.slots.data.SlotsWin", "outcome": "win", "payout": 5})";
    const struct {
        const char* name;
        std::string list;
        bool same;
    } cases[] = {
        {"none", "[]", true},
        {"one", "[" + win(5, "[[0, 1], [1, 1]]") + "]", true},
        {"identical, beside a plain outcome elsewhere", "[" + win(5, "[[0, 1], [1, 1]]") + "," + plain + "," + win(9, "[[0, 1], [1, 1]]") + "]", true},
        {"one without a matched list", "[" + win(5, "[[0, 1]]") + "," + bare + "]", false},
        {"lengths differ", "[" + win(5, "[[0, 1], [1, 1]]") + "," + win(5, "[[0, 1]]") + "]", false},
        {"a row differs", "[" + win(5, "[[0, 1], [1, 1]]") + "," + win(5, "[[0, 1], [1, 2]]") + "]", false},
        {"a reel differs", "[" + win(5, "[[0, 1], [1, 1]]") + "," + win(5, "[[0, 1], [2, 1]]") + "]", false},
    };
    // An empty list and a single win have nothing to differ from, so both count as the same.
    for (const auto& c : cases) EXPECT_EQ(SlotsTemplateView::allOutcomesAreSameSymbols(outcomes(c.list)), c.same) << c.name;
}

TEST_F(SlotsTemplateViewHighlightsTest, a_box_sits_on_its_cell_in_its_lines_colour) {
    auto engine = view->reelEngine();
    // With these gaps a column is 64 wide and a row 62 high. The cell (2, 1) therefore starts at x
    // 2 * 64 + 20 = 148, and at y 62 + 30 + 274.96, about 366.96, as the reel is now 184 high.
    engine->hGap = 4;
    engine->vGap = 2;
    const SlotsTemplateView::Cells cells{{2, 1}, {0, 0}};
    // The position picks the colour and the played line picks the context value. Rows of 0 are
    // payline 1, so both calls leave 1 there although their positions are 1 and 3.
    view->highlight(1, &cells, std::vector<int32_t>{0, 0, 0, 0, 0});
    view->highlight(3, &cells, std::vector<int32_t>{0, 0, 0, 0, 0});
    EXPECT_EQ(boxes(), (Lines{boxAt(2, 1, "00ff00", 4, 2), boxAt(0, 0, "00ff00", 4, 2), boxAt(2, 1, "ffffff", 4, 2),
                              boxAt(0, 0, "ffffff", 4, 2)}))
        << "three colours: the fourth position takes the machine's colour";
    EXPECT_EQ(lineContext(), "1");

    // A reel of one row is not moved.
    view->clearPaylineHighlights();
    engine->columnHeights = {3, 1, 3, 3, 3};
    const SlotsTemplateView::Cells single{{1, 0}};
    // The last argument false keeps the line context out of it. Otherwise the missing line would
    // have written -1, as the calls further down do.
    view->highlight(0, &single, std::nullopt, true, false);
    EXPECT_EQ(boxes(), (Lines{boxAt(1, 0, "ff0000", 4, 2, 1)}));
    EXPECT_EQ(lineContext(), "1") << "left alone";

    // Boxes need both the call's and the machine's leave.
    view->clearPaylineHighlights();
    // First the call forbids the boxes, then the machine does while the call allows them. Both
    // calls still set the line context, so only the drawing is held back.
    view->highlight(0, &cells, std::nullopt, false);
    spec->drawBoxes = false;
    view->highlight(0, &cells, std::nullopt);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(lineContext(), "-1") << "a line not among the paylines";
}

TEST_F(SlotsTemplateViewHighlightsTest, the_lines_markers_play_their_payout_animation) {
    auto marker = std::dynamic_pointer_cast<DisplayObjectContainer>(view->getControl("Marker1"));
    ASSERT_TRUE(marker);
    // The log sits inside the marker's group and offers a Payout animation, so a play on it shows
    // which line's marker was addressed. The second log, in Marker0, has to stay silent.
    marker->addChild(std::make_shared<testing::PlayLog>("marker1", std::map<std::string, double>{{"Payout", 1}}, plays));
    auto other = std::dynamic_pointer_cast<DisplayObjectContainer>(view->getControl("Marker0"));
    other->addChild(std::make_shared<testing::PlayLog>("marker0", std::map<std::string, double>{{"Payout", 1}}, plays));
    // Hides the paylines beforehand, so that the alpha of 1 below can only come from the
    // highlight.
    view->getControl("Base.Paylines")->setAlpha(0);
    // No cells are given, which leaves out the boxes; the markers depend on the line alone.
    view->highlight(0, nullptr, std::vector<int32_t>{0, 0, 0, 0, 0});
    EXPECT_EQ(plays, Lines{"marker1 Payout"}) << "payline 1 is the top row";
    EXPECT_EQ(view->getControl("Base.Paylines")->alpha(), 1);
    view->highlight(0, nullptr, std::vector<int32_t>{0, 1, 0, 1, 0});
    EXPECT_EQ(plays.size(), 1u) << "no group for -1";
}

TEST_F(SlotsTemplateViewHighlightsTest, the_standard_sequence_shows_all_wins_then_each_once_and_then_calls_back) {
    // Listeners go on two of the three matched cells. Cell (0, 1) has none and must be passed over
    // without holding up its neighbour.
    shownSymbol(1, 1);
    shownSymbol(0, 0);
    const auto list = outcomes("[" + win(50, "[[0, 1], [1, 1]]") + "," + win(80, "[[0, 0]]", "[0, 0, 0, 0, 0]") + "]");
    int calls = 0;
    view->highlightMBallStyle(&list, 0, [&] { ++calls; });
    EXPECT_TRUE(running());
    EXPECT_EQ(boxes(), (Lines{boxAt(0, 1, "ff0000"), boxAt(1, 1, "ff0000"), boxAt(0, 0, "ff0000")}))
        << "the overview comes before the numbering: both carry the index they came with";
    EXPECT_EQ(lineContext(), "null") << "the overview leaves the line alone";
    // Still inside the overview, which draws boxes but plays no symbol animation. It ends before
    // 0.6 s.
    tick(0.4);
    EXPECT_TRUE(plays.empty());

    tick(0.2);  // 0.6 s: the 80 win's step
    EXPECT_EQ(boxes(), Lines{boxAt(0, 0, "00ff00")}) << "shown first, numbered by its place in the answer";
    EXPECT_EQ(lineContext(), "1");
    EXPECT_EQ(plays, Lines{"0,0 Pay_Anim"});
    EXPECT_EQ(played(), Lines{"scoreFlash"});

    tick(1.0);  // 1.6 s: the 50 win's step
    EXPECT_EQ(boxes(), (Lines{boxAt(0, 1, "ff0000"), boxAt(1, 1, "ff0000")}));
    EXPECT_EQ(lineContext(), "0");
    EXPECT_EQ(plays, (Lines{"0,0 Pay_Anim", "1,1 Pay_Anim"})) << "the cell without a listening symbol is skipped";
    EXPECT_EQ(played(), Lines{"scoreFlash"});
    EXPECT_EQ(calls, 0);

    // At 2.6 s the second step's second is over, so the sequence ends and calls back.
    tick(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(running());
    // Time goes on well past the end, to show that the callback is not repeated.
    tick(3.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SlotsTemplateViewHighlightsTest, without_a_callback_the_steps_repeat_with_score_flashes_only_on_their_first_pass) {
    const auto list = outcomes("[" + win(50, "[[0, 1]]") + "," + win(80, "[[0, 0]]", "[0, 0, 0, 0, 0]") + "]");
    view->highlightMBallStyle(&list, 0);
    tick(0.6);
    EXPECT_EQ(boxes(), Lines{boxAt(0, 0, "00ff00")});
    // The steps are met at 0.6, 1.6, 2.6, 3.6 and 4.6 s, taking turns between the 80 win (index 1)
    // and the 50 win (index 0). That makes three passes for the first and two for the second, with
    // a flash only on the first pass of each.
    tick(1.0, 4);  // two passes of both steps
    EXPECT_TRUE(running());
    EXPECT_EQ(boxes(), Lines{boxAt(0, 0, "00ff00")}) << "the overview does not come back";
    EXPECT_EQ(played(), (Lines{"scoreFlash", "scoreFlash"}));
    EXPECT_EQ(view->lineHighlightCounts()[1], 3);
    EXPECT_EQ(view->lineHighlightCounts()[0], 2);

    // Pausing the screen freezes it.
    view->pauseView();
    // Three seconds would be three more steps; paused, the counter of index 1 stays at 3.
    tick(1.0, 3);
    EXPECT_EQ(view->lineHighlightCounts()[1], 3);
    view->resumeView();
    // Goes on where it stopped, so the next step is the 50 win's third.
    tick(1.0);
    EXPECT_EQ(view->lineHighlightCounts()[0], 3);

    // A new highlight replaces it without calling anything back.
    int calls = 0;
    view->highlightMBallStyle(&list, 0, [&] { ++calls; });
    // Takes the place of the sequence started just before, whose callback would have come within
    // the five seconds below had it run on.
    view->highlightMBallStyle(&list, 0);
    tick(1.0, 5);
    EXPECT_EQ(calls, 0);
}

TEST_F(SlotsTemplateViewHighlightsTest, a_single_win_loops_without_an_overview_and_its_counter_restarts_past_1000) {
    const auto list = outcomes("[" + win(50, "[[0, 1]]") + "]");
    view->highlightMBallStyle(&list, 0);
    tick(0.1);
    EXPECT_EQ(boxes(), Lines{boxAt(0, 1, "ff0000")}) << "its step starts at once";
    // Pass 1 began by 0.1 s, so 999 more seconds make 1000. The counter still reaches 1001, and
    // only the step after that sets it back to 1.
    tick(1.0, 999);
    EXPECT_EQ(view->lineHighlightCounts()[0], 1000);
    tick(1.0);
    EXPECT_EQ(view->lineHighlightCounts()[0], 1001);
    tick(1.0);
    EXPECT_EQ(view->lineHighlightCounts()[0], 1);
    EXPECT_EQ(played(), Lines{"scoreFlash"}) << "a restarted counter is no first pass";
}

TEST_F(SlotsTemplateViewHighlightsTest, a_step_lasts_as_long_as_its_first_symbols_win_animation) {
    // The first cell in the win's list decides the length. With (2, 1) in front the step lasts 2.4
    // s; with (3, 1) in front its animation of length 0 does not count, and the step takes the
    // usual 1 s.
    shownSymbol(2, 1, {{"Pay_Anim", 2.4}});
    shownSymbol(3, 1, {{"Pay_Anim", 0}});
    for (const auto& [cells, seconds] : std::vector<std::pair<std::string, double>>{{"[[2, 1], [3, 1]]", 2.4},
                                                                                     {"[[3, 1], [2, 1]]", 1.0}}) {
        const auto list = outcomes("[" + win(50, cells) + "]");
        int calls = 0;
        view->highlightMBallStyle(&list, 0, [&] { ++calls; });
        // Stops 0.05 s short of the end, and the next tick goes 0.05 s past it. A single win has
        // no overview, so the step starts at 0.
        tick(seconds - 0.05);
        EXPECT_EQ(calls, 0) << cells;
        tick(0.1);
        EXPECT_EQ(calls, 1) << cells;
    }
}

TEST_F(SlotsTemplateViewHighlightsTest, no_outcome_list_draws_nothing_and_calls_back_at_once) {
    int calls = 0;
    // The null lists come first; the third call has a list, but its only win triggers no bonus.
    // Each call has to reach its callback before it returns, as no time is moved on here.
    view->highlightMBallStyle(nullptr, 1, [&] { ++calls; });
    view->highlightBonusOrFreeSpinLine(nullptr, 1, "bonus", [&] { ++calls; });
    const auto plain = outcomes("[" + win(50, "[[0, 1]]") + "]");
    view->highlightBonusOrFreeSpinLine(&plain, 1, "bonus", [&] { ++calls; });
    EXPECT_EQ(calls, 3) << "a bonus highlight with nothing to show calls back at once too";
    EXPECT_FALSE(running());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SlotsTemplateViewHighlightsTest, the_bonus_highlight_shows_only_its_triggers_and_repeats_whole) {
    // Index 0 triggers the bonus and pays nothing, index 1 is a plain win of 300, and index 2 pays
    // 20 with 8 free spins. Sorted, that is 0, 2, 1. The overview leaves out the one without a
    // payout and draws 2 in blue, then 1 in green.
    const auto list = outcomes("[" + win(0, "[[2, 2]]", "[2, 2, 2, 2, 2]", kBonus) + "," + win(300, "[[0, 1]]") + "," +
                               win(20, "[[4, 0]]", "[0, 0, 0, 0, 0]", R"(, "freeSpins": 8)") + "]");
    int calls = 0;
    view->highlightBonusOrFreeSpinLine(&list, 0, "bonus", [&] { ++calls; });
    EXPECT_EQ(boxes(), (Lines{boxAt(4, 0, "0000ff"), boxAt(0, 1, "00ff00")}))
        << "the overview after the sort, numbered as they came: only paying wins";
    tick(0.6);
    EXPECT_EQ(boxes(), Lines{boxAt(2, 2, "ff0000")}) << "the bonus trigger's step, though it pays nothing";
    // There is one trigger and so one step: at 1.6 s it is over and the callback has come.
    tick(1.0);
    EXPECT_EQ(calls, 1);

    // Without a callback the overview's time comes round again before each pass of the steps;
    // its boxes were drawn once, at the start.
    view->highlightBonusOrFreeSpinLine(&list, 0, "freeSpins");
    tick(0.6);
    EXPECT_EQ(boxes(), Lines{boxAt(4, 0, "0000ff")});
    EXPECT_EQ(view->lineHighlightCounts()[2], 1);
    // The step ended before 1.6 s and the overview's time is running again. The second pass has
    // begun when the next half second ends at 2.1 s. The standard sequence, in contrast, repeats
    // its steps alone.
    tick(1.0);
    EXPECT_EQ(view->lineHighlightCounts()[2], 1) << "within the overview";
    tick(0.5);
    EXPECT_EQ(view->lineHighlightCounts()[2], 2);
    EXPECT_TRUE(running());
}

TEST_F(SlotsTemplateViewHighlightsTest, the_kill_ends_the_highlight_clears_and_resets_the_bar) {
    const auto list = outcomes("[" + win(50, "[[0, 1]]") + "," + win(80, "[[0, 0]]", "[0, 0, 0, 0, 0]") + "]");
    // The first flag holds the callback back, the second keeps the win amount on the bar. A
    // tournament machine and free spins keep the amount as well, without that flag, but still let
    // the callback through.
    const struct {
        const char* name;
        bool suppress, retain, tournament, freeSpins;
        int calls;
        double winAmount;
    } cases[] = {
        {"the skip", false, false, false, false, 1, 0},
        {"a spin", true, false, false, false, 0, 0},
        {"a bet change", true, true, false, false, 0, 7},
        {"a tournament machine", false, false, true, false, 1, 7},
        {"free spins", false, false, false, true, 1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are written for each case because the screen is shared by all of them, and a
        // value left from the case before would change the result.
        spec->tournament = c.tournament;
        view->setInFreeSpins(c.freeSpins);
        int calls = 0;
        view->highlightMBallStyle(&list, 3, [&] { ++calls; });
        tick(0.6);
        // Set after the highlight has started, so that a 7 which survives or turns to 0 is the
        // kill's doing.
        bar().winAmount = 7;
        EXPECT_EQ(bar().lineWinMultiplier(), 3);
        view->killHighlightLines(c.suppress, c.retain);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(running());
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(bar().winAmount, c.winAmount);
        EXPECT_EQ(bar().lineWinMultiplier(), 1);
        EXPECT_EQ(lineContext(), "-1");
        // Long enough for the whole sequence to have run, so a second callback from a step that
        // was left behind would be seen.
        tick(1.0, 3);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(SlotsTemplateViewHighlightsTest, one_highlight_sound_per_step_chosen_by_priority_and_heard_once_per_sequence) {
    // Two names joined by a bar are both played. Each symbol counts by how often it is matched,
    // and a lower priority number weighs more: the two S1 cells at priority 20 give 2 x 80, the
    // one S6 cell at 60 gives 40.
    symbol("S1")->highlightSound = "chime|bell";  // priority 20, on (1, 0) and (3, 0)
    symbol("S6")->highlightSound = "gong";        // priority 60, on (4, 1)
    symbol("S2")->highlightSound = "horn";        // priority -1, on (1, 1)
    symbol("S7")->highlightSound = "unknown";     // no priority: ignored
    // The wins are shown by payout, 90, 80, 70. In the second, S2 is taken although S6 stands
    // before it and S1 after it. In the third, S1 wins again with its two cells.
    const auto list = outcomes("[" + win(90, "[[4, 1], [1, 0], [3, 0]]") + "," + win(80, "[[4, 1], [1, 1], [1, 0]]") + "," +
                               win(70, "[[4, 2], [1, 0], [3, 0], [4, 1]]") + "]");
    view->highlightMBallStyle(&list, 0);
    tick(0.6);
    EXPECT_EQ(played(), (Lines{"chime", "bell", "scoreFlash"})) << "two symbols weigh 2 x 80 against 40";
    tick(1.0);
    EXPECT_EQ(played(), (Lines{"horn", "scoreFlash"})) << "a negative priority is chosen at once";
    // The choice falls on the pair once more, and since it has been heard the step stays without a
    // symbol sound; the gong does not step in for it.
    tick(1.0);
    EXPECT_EQ(played(), Lines{"scoreFlash"}) << "the pair was heard in this sequence";
    tick(1.0, 3);
    EXPECT_TRUE(played().empty()) << "repeats are silent";

    // With a multiplier above 1 the first step plays the multiplied-win collection instead.
    view->highlightMBallStyle(&list, 3);
    tick(0.6);
    EXPECT_EQ(played(), (Lines{"FS1", "scoreFlash"}));
    EXPECT_EQ(bar().lineWinMultiplier(), 3);
    tick(1.0);
    EXPECT_EQ(played(), (Lines{"horn", "scoreFlash"}));
}

TEST_F(SlotsTemplateViewHighlightsTest, no_sound_plays_before_a_standard_sequence_has_begun_its_record) {
    symbol("S1")->highlightSound = "chime";
    const auto list = outcomes("[" + win(0, "[[1, 0]]", "[0, 0, 0, 0, 0]", kBonus) + "]");
    // The bonus highlight does not begin a record of its own. No standard sequence has run in this
    // test, so the chime on (1, 0) stays silent and only the flash is heard.
    view->highlightBonusOrFreeSpinLine(&list, 0, "bonus");
    tick(0.6);
    EXPECT_EQ(played(), Lines{"scoreFlash"});
}

TEST_F(SlotsTemplateViewHighlightsTest, a_cell_beyond_the_reels_is_left_out_and_reported_once) {
    shownSymbol(0, 1);
    // Only (0, 1) is a real cell. The others have a reel past the last, a row past the padding
    // below, a reel before the first, a row past the padding above, and a single number where a
    // pair is needed.
    const auto list = outcomes("[" + win(50, "[[9, 1], [0, 1], [1, 7], [-1, 0], [2, -2], [3]]") + "]");
    view->highlightMBallStyle(&list, 0);
    tick(0.6);
    EXPECT_EQ(boxes(), Lines{boxAt(0, 1, "ff0000")});
    EXPECT_EQ(plays, Lines{"0,1 Pay_Anim"});
    // Five bad cells, met both when drawing and when animating, still give a single report.
    ASSERT_EQ(reports->reports.size(), 1u);
    EXPECT_NE(reports->reports[0].message.value_or("").find("outside the reels"), std::string::npos);
    // The padding rows count: -1 and 3 are drawn.
    const SlotsTemplateView::Cells padding{{0, -1}, {0, 3}};
    view->clearPaylineHighlights();
    view->highlight(0, &padding, std::nullopt);
    EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(SlotsTemplateViewHighlightsTest, the_parts_of_a_tall_symbol_are_animated_together) {
    // On reel 2 this makes, from row -1 down to row 3, the parts b, a, d, none and c.
    for (const auto& [name, part] : std::vector<std::pair<std::string, std::string>>{
             {"S3", "b"}, {"S4", "a"}, {"S5", "d"}, {"S6", ""}, {"S7", "c"}, {"S2", "a"}}) {
        symbol(name)->part = part;
    }
    // Reel 2 shows S3 (row -1), S4, S5, S6 and S7 (row 3).
    for (int row = -1; row <= 3; ++row) shownSymbol(2, row);
    // The matched cell plays first, then the other parts of the same symbol. Going up stops at the
    // part "a" in row 0, so the "b" above it in row -1 belongs to another symbol and never plays
    // here.
    const struct {
        int row;
        Lines plays;
    } cases[] = {
        {0, {"2,0 Pay_Anim", "2,1 Pay_Anim", "2,3 Pay_Anim"}},                  // "a": down to row 3, S6 skipped
        {1, {"2,1 Pay_Anim", "2,0 Pay_Anim"}},                                  // "d": up to row 0
        {3, {"2,3 Pay_Anim", "2,1 Pay_Anim", "2,0 Pay_Anim"}},                  // "c": none below, then up to 0
    };
    for (const auto& c : cases) {
        plays.clear();
        // A single win has no overview, so 0.6 s falls inside its only step.
        const auto list = outcomes("[" + win(50, "[[2, " + std::to_string(c.row) + "]]") + "]");
        view->highlightMBallStyle(&list, 0, [] {});
        tick(0.6);
        EXPECT_EQ(plays, c.plays) << c.row;
        // Ends the step before the next row is tried; the argument keeps the callback from being
        // called.
        view->killHighlightLines(true);
    }
}

TEST_F(SlotsTemplateViewHighlightsTest, after_removal_the_kill_does_nothing) {
    const auto list = outcomes("[" + win(50, "[[0, 1]]") + "]");
    view->highlightMBallStyle(&list, 3);
    tick(0.6);
    bar().winAmount = 7;
    // Holds the view past its removal, so that the kill below is called on an object that still
    // exists.
    auto kept = view;
    view->removeFromParent();
    frame();
    // On a screen still in place this call would set the amount to 0 and the multiplier to 1, as
    // the skip does in the kill test. After the removal both keep their values.
    kept->killHighlightLines();
    EXPECT_EQ(bar().winAmount, 7);
    EXPECT_EQ(bar().lineWinMultiplier(), 3);
}

}  // namespace
}  // namespace lumi

namespace lumi {
namespace {

// A theme whose step animation takes no time and which has no overview animation.
class ShortThemeHighlightsTest : public testing::SlotHighlightBed {
protected:
    void SetUp() override {
        // Replaced before open(), because the screen is built from these resources. The one entry
        // has a duration of 0, and there is none for the overview.
        extraResources[0].second = R"({"flashPayline": {"tweenType": "motion.Pause", "duration": 0}})";
        open();
        ASSERT_TRUE(view->isLoaded());
    }
};

TEST_F(ShortThemeHighlightsTest, steps_of_no_length_play_once_and_a_missing_overview_leaves_the_callback) {
    const auto list = outcomes("[" + win(50, "[[0, 1]]") + "," + win(80, "[[0, 0]]", "[0, 0, 0, 0, 0]") + "]");
    view->highlightMBallStyle(&list, 0);
    EXPECT_EQ(boxes().size(), 2u) << "the overview's boxes are drawn as it is built, though it has no time of its own";
    // Without a callback the steps would normally repeat. Three more frames leave both counters at
    // 1, so the sequence has stopped after one pass.
    tick(0.1, 3);
    EXPECT_EQ(view->lineHighlightCounts()[0], 1) << "a loop of no length would never end the frame";
    EXPECT_EQ(view->lineHighlightCounts()[1], 1);

    int calls = 0;
    // Neither the overview nor the steps take any time, so the callback comes within the first
    // frame.
    view->highlightMBallStyle(&list, 0, [&] { ++calls; });
    tick(0.1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace lumi
