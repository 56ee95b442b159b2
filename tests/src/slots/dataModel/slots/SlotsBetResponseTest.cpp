/*
 * Checks what a spin answer computes from its outcomes: the spin, bonus, nudge and progressive
 * totals, the best tier won, the lines played and the lookup of a seat. Answers are mapped from
 * JSON and then asked through their methods. Base outcomes are counted first and nudge steps after
 * them, which decides which jackpot is last and what a mystery jackpot replaces. Results are kept
 * from the first call, so outcomes and multiplier have to be complete before a total is asked for.
 */
#include "slots/dataModel/slots/SlotsBetResponse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slots/dataModel/slots/SlotsWin.h"
#include "src/slots/support/SpinAnswerMapping.h"

using namespace lumi;
using lumi::testing::SpinAnswerMapping;

namespace {

// GoogleTest builds a new fixture for each test, so the console lines recorded by the mapping
// start empty and can be counted exactly.
class SlotsBetResponseTest : public ::testing::Test {
protected:
    SpinAnswerMapping mapping;
};

// Keeps the order of the list and includes -1 for a jackpot that names no tier.
std::vector<int32_t> tiersOf(const std::vector<std::shared_ptr<SlotsProgressiveJackpot>>& list) {
    std::vector<int32_t> tiers;
    for (const auto& j : list) tiers.push_back(j->tierIndex);
    return tiers;
}

}  // namespace

// A plain win adds payout * own multiplier * answer's multiplier: with 3 on the answer, 10 * 2 and
// 1 * 1 give 3 * 21 = 63. An outcome falls under one kind only, tested in the order jackpot,
// mystery jackpot, bonus result, mystery bonus, plain win.
TEST_F(SlotsBetResponseTest, totals_split_the_outcomes_by_kind_in_list_order) {
    struct Row {
        const char* what;
        const char* answer;
        // The nudge value is the spin total after the nudge steps minus the total before them. A
        // mystery jackpot of 30 in a step replaces a running 100, so the spin total is 30 and the
        // nudge payout 30 - 100 = -70.
        double spin, bonus, nudge, progressive;
        bool mysteryBonus;
    };
    // In the first mystery jackpot row the running total is 10 * 2 = 20, becomes 500 at the
    // jackpot and ends at 505 with the later win. Bonus payouts ignore the answer's multiplier: 70
    // stays 70 under a multiplier of 2.
    const Row rows[] = {
        {"no outcomes and no nudges", R"({"multiplier": 1})", 0, 0, 0, 0, false},
        {"a mystery jackpot replaces the running total, later wins add to it",
         R"({"multiplier": 1, "outcomes": [{"outcome": "win", "payout": 10, "multiplier": 2},
             {"outcome": "mysteryJackpot", "payout": 500}, {"outcome": "win", "payout": 5}]})",
         505, 0, 0, 0, false},
        {"the last jackpot outcome is the progressive payout",
         R"({"multiplier": 1, "outcomes": [{"outcome": "Jackpot", "payout": 1000}, {"outcome": "Jackpot", "payout": 2000}]})",
         0, 0, 0, 2000, false},
        {"a bonus result pays into the bonus total",
         R"({"multiplier": 1, "outcomes": [{"outcome": "win", "payout": 300, "bonusResult": {"name": "Pick"}}]})", 0, 300,
         0, 0, false},
        {"a mystery bonus without a bonus result marks the answer and pays into no total",
         R"({"multiplier": 1, "outcomes": [{"outcome": "win", "payout": 50, "mysteryBonus": true}]})", 0, 0, 0, 0, true},
        {"a mystery bonus with a bonus result pays into the bonus total",
         R"({"multiplier": 2, "outcomes": [{"outcome": "win", "payout": 70, "mysteryBonus": true, "bonusResult": {}}]})", 0,
         70, 0, 0, true},
        {"a jackpot kind goes before its bonus result and mystery bonus",
         R"({"multiplier": 1, "outcomes": [{"outcome": "Jackpot", "payout": 800, "mysteryBonus": true, "bonusResult": {}}]})",
         0, 0, 0, 800, false},
        {"a mystery jackpot kind goes before its mystery bonus",
         R"({"multiplier": 1, "outcomes": [{"outcome": "win", "payout": 9}, {"outcome": "mysteryJackpot", "payout": 40, "mysteryBonus": true}]})",
         40, 0, 0, 0, false},
        {"plain wins carry their own and the answer's multiplier",
         R"({"multiplier": 3, "outcomes": [{"outcome": "win", "payout": 10, "multiplier": 2}, {"outcome": "scatter", "payout": 1}]})",
         63, 0, 0, 0, false},
        {"nudge steps add to the spin total and make the nudge payout",
         R"({"multiplier": 1, "outcomes": [{"outcome": "win", "payout": 100}],
             "nudgeOutcomes": [{"outcomes": [{"outcome": "win", "payout": 40}]}, {"outcomes": [{"outcome": "win", "payout": 60}]}]})",
         200, 0, 100, 0, false},
        {"the answer's multiplier reaches the nudge payout",
         R"({"multiplier": 3, "nudgeOutcomes": [{"outcomes": [{"outcome": "win", "payout": 10}]}]})", 30, 0, 30, 0, false},
        {"a mystery jackpot in a nudge step can take the nudge payout below 0",
         R"({"multiplier": 1, "outcomes": [{"outcome": "win", "payout": 100}],
             "nudgeOutcomes": [{"outcomes": [{"outcome": "mysteryJackpot", "payout": 30}]}]})",
         30, 0, -70, 0, false},
        {"jackpots and bonuses of nudge steps count as the base outcomes'",
         R"({"multiplier": 1, "outcomes": [{"outcome": "Jackpot", "payout": 500}],
             "nudgeOutcomes": [{"outcomes": [{"outcome": "Jackpot", "payout": 700}, {"outcome": "win", "payout": 20, "bonusResult": {}}]}]})",
         0, 20, 0, 700, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto answer = mapping.answer(row.answer);
        EXPECT_EQ(answer->spinPayout(), row.spin);
        EXPECT_EQ(answer->bonusPayout(), row.bonus);
        EXPECT_EQ(answer->nudgePayout(), row.nudge);
        EXPECT_EQ(answer->progressivePayout(), row.progressive);
        EXPECT_EQ(answer->hasProgressivePayout(), row.progressive > 0);
        // No row sends this flag at the top level of the answer, so true can only come from an
        // outcome. An outcome already taken as a jackpot or mystery jackpot does not set it, even
        // when it carries a mystery bonus.
        EXPECT_EQ(answer->mysteryBonus, row.mysteryBonus);
    }
}

// A step's own payout follows other rules than the answer's totals. In the third step the
// jackpot's 1000 is left out, the win gives 5 * 2 = 10 and the mystery jackpot adds its 8 instead
// of replacing the 10, which makes 18. The answer's multiplier of 3 is not applied.
TEST_F(SlotsBetResponseTest, a_nudge_step_pays_its_own_wins_without_jackpots_or_the_answers_multiplier) {
    auto answer = mapping.answer(R"({"multiplier": 3, "nudgeOutcomes": [
        {"outcomes": [{"outcome": "win", "payout": 40}]},
        {"outcomes": [{"outcome": "win", "payout": 10}]},
        {"outcomes": [{"outcome": "Jackpot", "payout": 1000}, {"outcome": "win", "payout": 5, "multiplier": 2},
                      {"outcome": "mysteryJackpot", "payout": 8}]},
        {}
    ]})");
    ASSERT_EQ(answer->nudgeOutcomes.size(), 4u);
    EXPECT_EQ(answer->nudgeOutcomes[0]->payout(), 40);
    EXPECT_EQ(answer->nudgeOutcomes[1]->payout(), 10);
    EXPECT_EQ(answer->nudgeOutcomes[2]->payout(), 18);
    // A step without outcomes pays 0.
    EXPECT_EQ(answer->nudgeOutcomes[3]->payout(), 0);
}

// The first calls fix the results: 10 + 4 = 14 for the spin, -1 for no tier and 0 for no payline.
// Changes made to the answer afterwards must not show.
TEST_F(SlotsBetResponseTest, totals_the_best_tier_and_the_lines_played_stay_as_first_computed) {
    auto answer = mapping.answer(R"({"multiplier": 1, "outcomes": [{"outcome": "win", "payout": 10}],
        "nudgeOutcomes": [{"outcomes": [{"outcome": "win", "payout": 4}]}]})");
    EXPECT_EQ(answer->spinPayout(), 14);
    EXPECT_EQ(answer->nudgeOutcomes[0]->payout(), 4);
    EXPECT_EQ(answer->bestProgressiveTierWon(), -1);
    EXPECT_EQ(answer->linesPlayed(), 0);

    // One jackpot object goes into both the base outcomes and the nudge step. Counted afresh, the
    // answer would have a spin payout of (10 + 4) * 5 = 70, a progressive payout of 99, a best
    // tier of 0 and one line played.
    auto more = std::make_shared<SlotsProgressiveJackpot>();
    more->outcome = "Jackpot";
    more->payout = 99;
    more->tierIndex = 0;
    more->payline = std::vector<int32_t>{0, 0, 0};
    answer->outcomes.push_back(more);
    answer->nudgeOutcomes[0]->outcomes.push_back(more);
    answer->multiplier = 5;
    EXPECT_EQ(answer->spinPayout(), 14);
    // This total is asked for here for the first time, after the jackpot was added, and is still
    // 0: the earlier spinPayout() call settled all the totals together.
    EXPECT_EQ(answer->progressivePayout(), 0);
    EXPECT_EQ(answer->nudgeOutcomes[0]->payout(), 4);
    EXPECT_EQ(answer->bestProgressiveTierWon(), -1);
    EXPECT_EQ(answer->linesPlayed(), 0);
    // The list of jackpots is made anew at each call.
    EXPECT_EQ(answer->getProgressiveOutcomes().size(), 2u);
}

// A lower index is the better tier, and -1 means that no tier is named. A plain minimum over 2, -1
// and 3 would give -1, so negative indexes have to be skipped to reach 2.
TEST_F(SlotsBetResponseTest, the_best_tier_is_the_lowest_index_won_and_jackpots_list_base_outcomes_first) {
    struct Row {
        const char* what;
        const char* answer;
        int32_t best;
        // Jackpots are listed by class, not by their outcome text: a SlotsWin with the outcome
        // "Jackpot" is missing here, although the progressive total goes by that text.
        std::vector<int32_t> listed;
    };
    const Row rows[] = {
        {"none won", R"({"outcomes": [{"outcome": "win", "payout": 3}]})", -1, {}},
        {"tier 2 in the outcomes, tier 0 in a nudge step",
         R"({"outcomes": [{"_type": "x.SlotsProgressiveJackpot", "tierIndex": 2}],
             "nudgeOutcomes": [{"outcomes": [{"_type": "x.SlotsProgressiveJackpot", "tierIndex": 0}]}]})",
         0, {2, 0}},
        {"a higher tier after a lower one", R"({"outcomes": [{"_type": "x.SlotsProgressiveJackpot", "tierIndex": 1},
             {"_type": "x.SlotsProgressiveJackpot", "tierIndex": 3}]})", 1, {1, 3}},
        {"an outcome naming no tier hides no tier won before or after it",
         R"({"outcomes": [{"_type": "x.SlotsProgressiveJackpot", "tierIndex": 2}, {"_type": "x.SlotsProgressiveJackpot", "tierIndex": -1},
             {"_type": "x.SlotsProgressiveJackpot", "tierIndex": 3}]})",
         2, {2, -1, 3}},
        {"only outcomes naming no tier", R"({"outcomes": [{"_type": "x.SlotsProgressiveJackpot", "tierIndex": -1}]})", -1, {-1}},
        {"a jackpot kind of another class names no tier", R"({"outcomes": [{"_type": "x.SlotsWin", "outcome": "Jackpot"}]})", -1,
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto answer = mapping.answer(row.answer);
        EXPECT_EQ(answer->bestProgressiveTierWon(), row.best);
        EXPECT_EQ(tiersOf(answer->getProgressiveOutcomes()), row.listed);
    }
}

// A missing multiplier is NaN after mapping and would turn every sum into NaN, so it counts as 1:
// 10 * 2 + 5 + 1 = 26, of which the nudge step makes 1.
TEST_F(SlotsBetResponseTest, an_answer_without_a_multiplier_counts_its_plain_wins_once_with_one_warning) {
    auto answer = mapping.answer(R"({"specId": 7, "spinNumber": 12, "outcomes": [
        {"outcome": "win", "payout": 10, "multiplier": 2}, {"outcome": "win", "payout": 5}],
        "nudgeOutcomes": [{"outcomes": [{"outcome": "win", "payout": 1}]}]})");
    EXPECT_EQ(answer->spinPayout(), 26);
    EXPECT_EQ(answer->nudgePayout(), 1);
    EXPECT_EQ(answer->bonusPayout(), 0);
    // Three plain wins and three totals asked for still give a single line, so the warning belongs
    // to the answer and not to each win or call.
    EXPECT_EQ(mapping.console.lines.size(), 1u);
    EXPECT_TRUE(mapping.console.mentions("WARNING SlotsBetResponse: spin 12 of machine 7 has no multiplier"));

    // An answer that carries one warns nothing, and neither does one without plain wins.
    mapping.answer(R"({"multiplier": 1, "outcomes": [{"outcome": "win", "payout": 5}]})")->spinPayout();
    // A jackpot is not scaled by the answer's multiplier, so its absence changes nothing and is
    // not reported.
    mapping.answer(R"({"outcomes": [{"outcome": "Jackpot", "payout": 5}]})")->spinPayout();
    EXPECT_EQ(mapping.console.lines.size(), 1u);
}

// What counts is whether a payline is present, not what it holds: the empty list counts, while the
// scatter without one does not. Paylines in nudge steps are left out, so the result is 3 and not
// 4.
TEST_F(SlotsBetResponseTest, lines_played_counts_outcomes_on_a_payline) {
    auto answer = mapping.answer(R"({"outcomes": [{"payline": [0, 0, 0]}, {"outcome": "scatter"}, {"payline": []},
        {"payline": [1, 2, 1]}], "nudgeOutcomes": [{"outcomes": [{"payline": [2, 2, 2]}]}]})");
    EXPECT_EQ(answer->linesPlayed(), 3);
    EXPECT_EQ(mapping.answer("{}")->linesPlayed(), 0);
}

// Seat 2 has no player and must be passed over without a dereference. Two seats share the id "77",
// and the first in list order, seat 3, is returned.
TEST_F(SlotsBetResponseTest, a_seat_summary_is_found_by_its_players_user_id) {
    auto answer = mapping.answer(R"({"seatSummaries": [
        {"seatNumber": 1, "player": {"userId": "12"}}, {"seatNumber": 2},
        {"seatNumber": 3, "player": {"userId": "77"}}, {"seatNumber": 4, "player": {"userId": "77"}}]})");
    ASSERT_TRUE(answer->getSeatSummary("77"));
    EXPECT_EQ(answer->getSeatSummary("77")->seatNumber, 3);
    EXPECT_EQ(answer->getSeatSummary("12")->seatNumber, 1);
    // The whole id has to match; "7" does not find "77".
    EXPECT_FALSE(answer->getSeatSummary("7"));
    // An answer without any seat list gives null, the same as an id that is not found.
    EXPECT_FALSE(mapping.answer("{}")->getSeatSummary("77"));
}
