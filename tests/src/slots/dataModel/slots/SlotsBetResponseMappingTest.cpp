/*
 * Checks how the JSON answer to a spin becomes a SlotsBetResponse with its nested objects. Each
 * test hands JSON text to the mapping helper and inspects the objects it returns. The tests cover
 * the choice of class by "_type", the declared class where no type is given, the defaults of
 * fields left out, and values that must arrive unaltered. Totals computed from an answer are not
 * called for here.
 */
#include "slots/dataModel/slots/SlotsBetResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "slots/dataModel/bonus/BonusOutcome.h"
#include "slots/dataModel/slots/SlotsColumnCountWin.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"
#include "src/slots/support/SpinAnswerMapping.h"

using namespace lumi;
using lumi::testing::SpinAnswerMapping;

namespace {

// Gives class names in list order, with "null" for an empty pointer, so a null element shows up in
// the comparison instead of crashing the test.
std::vector<std::string> classesOf(const std::vector<std::shared_ptr<SlotsOutcome>>& outcomes) {
    std::vector<std::string> names;
    for (const auto& o : outcomes) names.push_back(o ? o->reflectedClass().shortName() : "null");
    return names;
}

class SlotsBetResponseMappingTest : public ::testing::Test {
protected:
    SpinAnswerMapping mapping;
};

}  // namespace

// Six elements go in and five come out. The unknown class leaves no gap, so later elements move
// up: the column win sent fourth is at index 2 and the untyped one sent last is at index 4.
TEST_F(SlotsBetResponseMappingTest, outcomes_are_built_by_the_last_name_segment_and_unknown_classes_are_left_out) {
    // Strict, as a desktop maps answers, and lenient, as a phone does.
    for (bool strict : {true, false}) {
        SCOPED_TRACE(strict ? "strict" : "lenient");
        // Has to be set before the answer is mapped. Both settings must give the same list, so an
        // unknown class is no error even in strict mode.
        mapping.mapper.strict = strict;
        auto answer = mapping.answer(R"({"outcomes": [
            {"_type": "x.y.SlotsProgressiveJackpot", "outcome": "Jackpot", "tierIndex": 2, "payout": 900},
            {"_type": "com.vantrelgames.slots.data.SlotsWin", "outcome": "win", "payout": 10},
            {"_type": "x.y.Nope", "payout": 1},
            {"_type": "a.SlotsColumnCountWin", "count": 3, "offsets": [[0, 1], [2]], "outcomeMultiplier": 4},
            {"_type": "a.b.c.SlotsMysteryJackpot", "outcome": "mysteryJackpot"},
            {"outcome": "win", "payout": 7}
        ]})");
        ASSERT_TRUE(answer);
        // An element without "_type" becomes the declared element class SlotsOutcome, unlike one
        // with an unknown type, which disappears.
        EXPECT_EQ(classesOf(answer->outcomes), (std::vector<std::string>{"SlotsProgressiveJackpot", "SlotsWin", "SlotsColumnCountWin",
                                                                         "SlotsMysteryJackpot", "SlotsOutcome"}));
        // The cast proves that the object really is of the derived class; a plain SlotsOutcome
        // would have no tierIndex to fill.
        auto jackpot = std::dynamic_pointer_cast<SlotsProgressiveJackpot>(answer->outcomes[0]);
        ASSERT_TRUE(jackpot);
        EXPECT_EQ(jackpot->tierIndex, 2);
        EXPECT_EQ(jackpot->payout, 900);
        auto columns = std::dynamic_pointer_cast<SlotsColumnCountWin>(answer->outcomes[2]);
        ASSERT_TRUE(columns);
        EXPECT_EQ(columns->count, 3);
        // The inner lists may differ in length, here two entries and then one, and are not padded.
        EXPECT_EQ(columns->offsets, (std::vector<std::vector<int32_t>>{{0, 1}, {2}}));
        EXPECT_EQ(answer->outcomes[4]->payout, 7);
    }
}

// The type name is resolved for a field inside an outcome, where the candidates are bonus classes
// instead of outcome classes.
TEST_F(SlotsBetResponseMappingTest, a_bonus_result_resolves_among_the_bonus_records) {
    auto answer = mapping.answer(R"({"outcomes": [{"_type": "x.SlotsWin", "payout": 300,
        "bonusResult": {"_type": "com.vantrelgames.slots.bonus.BonusOutcome", "bet": 25, "name": "PickGame",
                        "initialContextValues": {"picks": 3, "title": "Pick one"}}}]})");
    ASSERT_EQ(answer->outcomes.size(), 1u);
    const auto& bonus = answer->outcomes[0]->bonusResult;
    ASSERT_TRUE(bonus);
    // Compares ClassInfo addresses, so the object must be exactly a BonusOutcome and not merely
    // something derived from it.
    EXPECT_EQ(&bonus->reflectedClass(), &BonusOutcome::classInfo());
    EXPECT_EQ(bonus->bet, 25);
    EXPECT_EQ(bonus->name, "PickGame");
    // The context values have no fixed type: a number and a string sit side by side in one map,
    // and the reader picks the accessor that fits.
    EXPECT_EQ(bonus->initialContextValues.at("picks").asNumber(), 3);
    EXPECT_EQ(bonus->initialContextValues.at("title").asString(), "Pick one");
}

// Where a field or list declares its class, the answer may leave "_type" out. The two machine
// objects do carry a type, under a package that plays no part in the result.
TEST_F(SlotsBetResponseMappingTest, untyped_elements_and_fields_get_their_declared_classes) {
    auto answer = mapping.answer(R"({
        "nudgeOutcomes": [{"nudges": [1, 0, -2], "outcomes": [{"_type": "x.SlotsWin", "payout": 4}, {"payout": 1}]}],
        "seatSummaries": [{"seatNumber": 2, "player": {"userId": "77", "firstName": "Ann"}, "chips": 1500, "place": 1}],
        "progressiveState": {"tiers": [{"won": 0, "start": 1000, "max": 61000, "reset": 61000}]},
        "spinResponseVariables": [{"serverVar": "multiplierLevel", "clientVar": "mLevel", "currentValue": 3,
                                   "triggerFlags": "onchange"}],
        "machineState": {"_type": "x.y.SlotMachineState"},
        "machineExtraInfo": {"_type": "x.y.MachineExtraInfo"},
        "outcomes": [{"win": {"symbols": ["Wild", "Seven"], "payline": [[0, 1], [1, 1]], "align": "left"},
                      "payline": [1, 1, 1]}]
    })");
    ASSERT_EQ(answer->nudgeOutcomes.size(), 1u);
    const auto& step = answer->nudgeOutcomes[0];
    // Nudges are signed, so -2 must survive next to 0 and 1.
    EXPECT_EQ(step->nudges, (std::vector<int32_t>{1, 0, -2}));
    // The rule for outcomes also holds inside a nudge step: the typed element gets its class and
    // the untyped one the declared class.
    EXPECT_EQ(classesOf(step->outcomes), (std::vector<std::string>{"SlotsWin", "SlotsOutcome"}));

    ASSERT_EQ(answer->spinResponseVariables.size(), 1u);
    const auto& variable = answer->spinResponseVariables[0];
    EXPECT_EQ(&variable->reflectedClass(), &SpinResponseVariable::classInfo());
    EXPECT_EQ(variable->serverVar, "multiplierLevel");
    EXPECT_EQ(variable->clientVar, "mLevel");
    EXPECT_EQ(variable->currentValue, 3);
    EXPECT_EQ(variable->triggerFlags, "onchange");

    ASSERT_TRUE(answer->seatSummaries);
    ASSERT_EQ(answer->seatSummaries->size(), 1u);
    const auto& seat = answer->seatSummaries->front();
    EXPECT_EQ(seat->seatNumber, 2);
    // The player is an object of its own within the seat and may be missing, so it is checked
    // before it is dereferenced.
    ASSERT_TRUE(seat->player);
    EXPECT_EQ(seat->player->userId(), "77");
    EXPECT_EQ(seat->chips, 1500);

    ASSERT_TRUE(answer->progressiveState);
    ASSERT_EQ(answer->progressiveState->tiers.size(), 1u);
    const auto& tier = answer->progressiveState->tiers[0];
    // The dates are optional and must be present before their milliseconds are read. A plain
    // number such as 1000 in the answer becomes a Date with that ms.
    ASSERT_TRUE(tier->start && tier->max && tier->reset);
    EXPECT_EQ(tier->start->ms, 1000);
    EXPECT_EQ(tier->max->ms, 61000);

    ASSERT_TRUE(answer->machineState);
    EXPECT_EQ(&answer->machineState->reflectedClass(), &SlotMachineState::classInfo());
    ASSERT_TRUE(answer->machineExtraInfo);
    EXPECT_EQ(&answer->machineExtraInfo->reflectedClass(), &MachineExtraInfo::classInfo());

    const auto& win = answer->outcomes.at(0)->win;
    ASSERT_TRUE(win);
    EXPECT_EQ(win->symbols, (std::vector<std::string>{"Wild", "Seven"}));
    // Two fields named payline have different shapes: the one in the win is a list of number
    // lists, while the one on the outcome below is a flat list.
    EXPECT_EQ(win->payline, (std::vector<std::vector<int32_t>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(answer->outcomes[0]->payline, (std::vector<int32_t>{1, 1, 1}));
}

// Absence shows in three ways: empty lists, unset optionals or pointers, and NaN or fixed numbers.
// Code that reads an answer has to use the test that fits the field.
TEST_F(SlotsBetResponseMappingTest, fields_the_answer_leaves_out_keep_their_defaults) {
    auto answer = mapping.answer(R"({"outcomes": [{"outcome": "win"}]})");
    EXPECT_TRUE(answer->nudgeOutcomes.empty());
    EXPECT_TRUE(answer->spinResponseVariables.empty());
    EXPECT_FALSE(answer->window);
    EXPECT_FALSE(answer->stops);
    EXPECT_FALSE(answer->seatSummaries);
    EXPECT_FALSE(answer->validLineBets);
    EXPECT_FALSE(answer->symbolSubstitutions);
    EXPECT_FALSE(answer->date);
    EXPECT_FALSE(answer->machineState);
    EXPECT_FALSE(answer->progressiveState);
    // These numbers start as NaN, which tells "not sent" from a sent 0. NaN is unequal even to
    // itself, so std::isnan is needed and a comparison would fail.
    for (double unset : {answer->multiplier, answer->gameId, answer->startingChips, answer->wager, answer->lineBet,
                         answer->endingChips, answer->finalChips, answer->endingXp}) {
        EXPECT_TRUE(std::isnan(unset));
    }
    // From here on the default is 0, so for these fields a missing value looks the same as a 0
    // that was sent.
    EXPECT_EQ(answer->payout, 0);
    EXPECT_EQ(answer->specId, 0);
    EXPECT_EQ(answer->freeSpinsRemaining, 0);
    EXPECT_EQ(answer->totalFreeSpinWinnings, 0);
    EXPECT_FALSE(answer->mysteryBonus);
    EXPECT_FALSE(answer->hasHandledReelStop());

    const auto& outcome = *answer->outcomes.at(0);
    // An outcome's own multiplier defaults to 1, which leaves its payout unchanged, whereas the
    // answer's multiplier defaults to NaN.
    EXPECT_EQ(outcome.multiplier, 1);
    EXPECT_TRUE(outcome.symbols.empty());
    EXPECT_EQ(outcome.payout, 0);
    EXPECT_FALSE(outcome.payline);
    EXPECT_FALSE(outcome.win);

    EXPECT_TRUE(mapping.answer("{}")->outcomes.empty());
}

// Values arrive without clamping or tidying: -1 free spins stays -1, fractions such as 2.5 and
// 1234.5 are kept, and the date is too large for 32 bits.
TEST_F(SlotsBetResponseMappingTest, the_reels_window_stops_and_substitutions_are_read_as_sent) {
    auto answer = mapping.answer(R"({
        "window": [["A", "B", "Wild"], ["C", "Scatter", "A"]], "stops": [4, 17, 0],
        "windowContext": {"locked": ["0", "2"]}, "symbolSubstitutions": [{"Mystery": "Seven"}, {}, {"M": "A", "N": "B"}],
        "validLineBets": [1, 2.5, 10], "date": 1700000000000, "specId": 42, "spinType": "FREE", "reelSetName": "FREE",
        "multiplier": 2, "freeSpinsRemaining": -1, "wager": 5, "endingChips": 1234.5
    })");
    EXPECT_EQ(*answer->window, (std::vector<std::vector<std::string>>{{"A", "B", "Wild"}, {"C", "Scatter", "A"}}));
    EXPECT_EQ(*answer->stops, (std::vector<int32_t>{4, 17, 0}));
    EXPECT_EQ(answer->windowContext.at("locked"), (std::vector<std::string>{"0", "2"}));
    ASSERT_EQ(answer->symbolSubstitutions->size(), 3u);
    EXPECT_EQ(answer->symbolSubstitutions->at(0).at("Mystery"), "Seven");
    // The empty map in the middle is kept. Dropping it would move the third map to index 1 and
    // break its link to its position.
    EXPECT_TRUE(answer->symbolSubstitutions->at(1).empty());
    EXPECT_EQ(answer->symbolSubstitutions->at(2).size(), 2u);
    EXPECT_EQ(*answer->validLineBets, (std::vector<double>{1, 2.5, 10}));
    EXPECT_EQ(answer->date->ms, 1700000000000);
    EXPECT_EQ(answer->specId, 42);
    EXPECT_EQ(answer->spinType, "FREE");
    EXPECT_EQ(answer->multiplier, 2);
    EXPECT_EQ(answer->freeSpinsRemaining, -1);
    EXPECT_EQ(answer->endingChips, 1234.5);
}
