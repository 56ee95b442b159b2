// The records that only some machines use, the paytable's payouts and the slot game actions,
// read from one fixture as JSON and as the AMF3 bundle amfpack makes of it: each is made by the
// class its data names, in the group its field declares, with the same fields either way.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/record/RecordClass.h"
#include "slots/dataModel/SlotsBankData.h"
#include "slots/dataModel/action/SlotsLeaveAction.h"
#include "slots/dataModel/action/SlotsSitAction.h"
#include "slots/dataModel/action/SlotsTournamentEndedAction.h"
#include "slots/dataModel/action/SlotsTournamentSoonAction.h"
#include "slots/dataModel/action/SlotsTournamentStartedAction.h"
#include "slots/dataModel/action/SpinAction.h"
#include "slots/dataModel/bonus/PickBonusGameOutcome.h"
#include "slots/dataModel/slots/Bonus.h"
#include "slots/dataModel/slots/BrimbleMachineState.h"
#include "slots/dataModel/slots/FreeSpinPayout.h"
#include "slots/dataModel/slots/GlimmerkinMachineState.h"
#include "slots/dataModel/slots/LockedReelInfo.h"
#include "slots/dataModel/slots/MoneyPayout.h"
#include "slots/dataModel/slots/MultiPayout.h"
#include "slots/dataModel/slots/MultiplierFreeSpinsState.h"
#include "slots/dataModel/slots/MultiplierPayout.h"
#include "slots/dataModel/slots/MysterySymbolPositions.h"
#include "slots/dataModel/slots/NudgeInfo.h"
#include "slots/dataModel/slots/OriginalWindow.h"
#include "slots/dataModel/slots/QuillfenMachineState.h"
#include "slots/dataModel/slots/ReelMatchInfo.h"
#include "slots/dataModel/slots/SandrakeMachineState.h"
#include "slots/dataModel/slots/VelmoriaMachineState.h"
#include "slots/dataModel/slots/match/BaseMatch.h"
#include "slots/dataModel/slots/match/ColumnCountMatch.h"
#include "platform/json/JsonWriter.h"
#include "src/slots/support/SpinAnswerMapping.h"
#include "support/FileBytes.h"
#include "tools/amfpack/PackedBundle.h"

namespace lumi::testing {

// Holds each family under a field of its own group, as the answers' fields declare them.
class OutcomeDetailsHolder : public Record {
    // Exists only for these tests: one root object lets a single fixture carry each family, and
    // the declared element type is the base that the named class must derive from.
    LUMI_RECORD(OutcomeDetailsHolder)
    std::shared_ptr<SlotsBetResponse> spin;
    std::vector<std::shared_ptr<SlotMachineState>> states;
    std::vector<std::shared_ptr<MachineExtraInfo>> infos;
    std::vector<std::shared_ptr<IPayout>> payouts;
    std::vector<std::shared_ptr<BaseMatch>> matches;
    std::shared_ptr<SlotsBankData> game;
};
// A function-local static, so the description is built once, on the first call, and the returned
// reference stays valid afterwards.
const ClassInfo& OutcomeDetailsHolder::classInfo() {
    using H = OutcomeDetailsHolder;
    // A pkg() belongs to the field named just before it: "matches" looks its classes up in
    // dataModel.slots.match, while "states", "infos" and "payouts" use dataModel.slots. Moving a
    // pkg() line therefore changes the group of another field. "spin" and "game" name no group.
    static const ClassInfo info = RecordClass<H>("test.OutcomeDetailsHolder")
                                      .field("spin", &H::spin)
                                      .field("states", &H::states)
                                      .pkg("dataModel.slots")
                                      .field("infos", &H::infos)
                                      .pkg("dataModel.slots")
                                      .field("payouts", &H::payouts)
                                      .pkg("dataModel.slots")
                                      .field("matches", &H::matches)
                                      .pkg("dataModel.slots.match")
                                      .field("game", &H::game)
                                      .build();
    return info;
}

namespace {

// Gives null when the record is of another class, but also accepts a class derived from T. The
// exact class is therefore checked through classNames(), and the cast serves to reach the fields.
template <typename T>
std::shared_ptr<T> as(const std::shared_ptr<Record>& r) {
    return std::dynamic_pointer_cast<T>(r);
}

// A null element is written as "none", so it shows up as a readable difference in the compared
// lists instead of being dereferenced.
std::vector<std::string> classNames(const auto& list) {
    std::vector<std::string> names;
    for (const auto& r : list) names.push_back(r ? r->reflectedClass().shortName() : "none");
    return names;
}

// Each TEST_P runs once per encoding and calls read() for itself, so no test sees records another
// one has touched.
class OutcomeDetailRecordsTest : public ::testing::TestWithParam<const char*> {
protected:
    // The holder is a class of this test, so it has to be registered here before read() can ask
    // for it.
    OutcomeDetailRecordsTest() { mapping.registry.add<OutcomeDetailsHolder>(); }

    // The fixture as the parameter's encoding gives it, mapped as the services map answers
    // (a class the client lacks leaves its element out).
    std::shared_ptr<OutcomeDetailsHolder> read() {
        Value data;
        // The parameter is a const char*; wrapping it in a string compares the text rather than
        // the addresses. Any value other than "json" takes the AMF3 branch.
        if (std::string(GetParam()) == "json") {
            data = RecordMapping::json(readBytes(LUMI_OUTCOME_DETAILS_JSON));
        } else {
            // Kept in a named local because the span below only points into these bytes and does
            // not own them.
            const std::string bytes = readBytes(LUMI_OUTCOME_DETAILS_AMF);
            const auto bundle =
                tools::PackedBundle::read(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
            // ASSERT macros return without a value and so cannot be used in a function that
            // returns one. The failure is recorded here with the bundle's error, and the null
            // result then stops the caller at its own ASSERT_TRUE(holder).
            EXPECT_TRUE(bundle.ok()) << bundle.error.value_or("");
            if (!bundle.ok()) return nullptr;
            // The entry keeps the .json name of its source inside the bundle, though its content
            // is AMF3.
            data = bundle.index->get("OutcomeDetails.json");
        }
        return lenient.fromObjectAs<OutcomeDetailsHolder>(data);
    }

    // Must stay declared before lenient, whose initializer uses mapping.context: members are built
    // in the order of declaration.
    SpinAnswerMapping mapping;
    Serialization lenient{mapping.context, false, false, false};
};

INSTANTIATE_TEST_SUITE_P(Encodings, OutcomeDetailRecordsTest, ::testing::Values("json", "amf3"));

TEST_P(OutcomeDetailRecordsTest, machine_states_are_made_by_their_names_with_their_defaults) {
    const auto holder = read();
    ASSERT_TRUE(holder);
    // An ASSERT, because the states are indexed and cast by position below; a missing or exchanged
    // element would make those casts null.
    ASSERT_EQ(classNames(holder->states),
              (std::vector<std::string>{"QuillfenMachineState", "GlimmerkinMachineState", "VelmoriaMachineState",
                                        "SandrakeMachineState", "MultiplierFreeSpinsState", "BrimbleMachineState",
                                        "BrimbleMachineState"}));
    // The arguments follow the numbers in the written field name: at(2, 1) is the cell that the
    // encoding test at the end finds as stickyWild_2_1 with the value 7.
    const auto quillfen = as<QuillfenMachineState>(holder->states[0]);
    EXPECT_EQ(quillfen->stickyWilds.at(0, 0), 1);
    EXPECT_EQ(quillfen->stickyWilds.at(2, 1), 7);
    EXPECT_EQ(quillfen->stickyWilds.at(4, 2), 9);
    EXPECT_EQ(quillfen->stickyWilds.at(1, 1), 0) << "an unsent cell is 0";
    // Read at a second index of 3, one beyond the highest that is read from the Quillfen state.
    const auto glimmerkin = as<GlimmerkinMachineState>(holder->states[1]);
    EXPECT_EQ(glimmerkin->stickyWilds.at(0, 3), 2);
    EXPECT_EQ(glimmerkin->stickyWilds.at(4, 3), 8);
    EXPECT_EQ(as<VelmoriaMachineState>(holder->states[2])->multiplier, 0);
    const auto sandrake = as<SandrakeMachineState>(holder->states[3]);
    EXPECT_EQ(sandrake->totalCollected, 40);
    EXPECT_EQ(sandrake->collectTopPrize, 100);
    EXPECT_EQ(as<MultiplierFreeSpinsState>(holder->states[4])->multiplier, 1);
    const auto standard = as<BrimbleMachineState>(holder->states[5]);
    // Vectors of double are compared exactly and in order, so the twenty values must arrive
    // unrounded and unsorted in both encodings.
    EXPECT_EQ(standard->prizeMultipliers, (std::vector<double>{4, 5, 0.4, 1.4, 0.8, 25, 1.2, 40, 50, 1.6, 10, 1, 3, 8, 2,
                                                               0.2, 0.6, 6, 500, 100}));
    EXPECT_EQ(standard->bigPrizeMultiplierThreshold, 100);
    // The same class a second time with other values: the list must be exactly {2, 3}, with
    // nothing left over from the twenty above.
    const auto own = as<BrimbleMachineState>(holder->states[6]);
    EXPECT_EQ(own->prizeMultipliers, (std::vector<double>{2, 3}));
    EXPECT_EQ(own->bigPrizeMultiplierThreshold, 50);
}

TEST_P(OutcomeDetailRecordsTest, the_spin_answer_builds_the_state_its_type_names_and_its_extra_info_and_bonus) {
    const auto holder = read();
    // The spin is checked together with the holder, as everything below goes through it.
    ASSERT_TRUE(holder && holder->spin);
    // The fixture's machine is not one with a multiplier: the answer's own "_type" decides.
    const auto state = std::dynamic_pointer_cast<VelmoriaMachineState>(holder->spin->machineState);
    // The field is declared with a base type, so this fails both when no state was made and when
    // one of another class was.
    ASSERT_TRUE(state);
    EXPECT_EQ(state->multiplier, 3);
    const auto matches = std::dynamic_pointer_cast<ReelMatchInfo>(holder->spin->machineExtraInfo);
    ASSERT_TRUE(matches);
    // The two lists run in parallel: -1 stands where areMatched is false, while indexes 1 and 3
    // hold 0 and 2 and are true.
    EXPECT_EQ(matches->matchTo, (std::vector<int32_t>{-1, 0, -1, 2, -1}));
    EXPECT_EQ(matches->areMatched, (std::vector<bool>{false, true, false, true, false}));

    const auto pick = std::dynamic_pointer_cast<PickBonusGameOutcome>(holder->spin->outcomes.at(0)->bonusResult);
    ASSERT_TRUE(pick);
    // The outcome type is a name of its own and differs from the class name, PickBonusGameOutcome.
    EXPECT_EQ(pick->bonusOutcomeType(), "PickBonusResult");
    EXPECT_EQ(pick->name, "gemPick");
    EXPECT_FALSE(pick->resetPicksOnStageTransition);
    EXPECT_TRUE(pick->revealAllStagesOnOutro);
    ASSERT_EQ(pick->jackpotsWon.size(), 1u);
    EXPECT_EQ(pick->jackpotsWon[0]->tierIndex, 1);
    // Both stages are dereferenced by index below, so a wrong number has to end the test here.
    ASSERT_EQ(pick->stages.size(), 2u);
    const auto& first = *pick->stages[0];
    // This is the largest signed 32-bit value, so a narrower field or any addition to it in 32
    // bits would spoil it.
    EXPECT_EQ(first.initialPicks, 2147483647);
    EXPECT_TRUE(first.revealOnTransition);
    EXPECT_TRUE(first.revealUnpicked);
    EXPECT_FALSE(first.revealAllPrevious);
    // Both lists must be there and empty, in contrast to picked, whose first entry is read next.
    EXPECT_TRUE(first.unpicked.empty() && first.board.empty());
    const auto& prize = *first.picked.at(0);
    EXPECT_EQ(prize.type, "STAGE");
    EXPECT_EQ(prize.amount, 1);
    // An attribute is a generic value, not a typed field. If it is no number, the fallback of -1
    // turns that into an ordinary mismatch with 4.
    EXPECT_EQ(prize.attributes.at("slice").asNumber().value_or(-1), 4);
    // Prizes nest: the additional prize is a full prize with its own type and amount, so the
    // mapping has to descend one more level.
    ASSERT_EQ(prize.additionalPrizes.size(), 1u);
    EXPECT_EQ(prize.additionalPrizes[0]->type, "ACCUMULATE");
    EXPECT_EQ(prize.additionalPrizes[0]->amount, 250);
    // The three reveal flags are the reverse of the first stage's, so a flag that ignored the data
    // and kept one value would fail in one of the two stages.
    const auto& second = *pick->stages[1];
    EXPECT_EQ(second.initialPicks, 3);
    EXPECT_FALSE(second.revealOnTransition);
    EXPECT_FALSE(second.revealUnpicked);
    EXPECT_TRUE(second.revealAllPrevious);
}

TEST_P(OutcomeDetailRecordsTest, extra_infos_keep_their_lists) {
    const auto holder = read();
    ASSERT_TRUE(holder);
    ASSERT_EQ(classNames(holder->infos), (std::vector<std::string>{"LockedReelInfo", "MysterySymbolPositions",
                                                                   "NudgeInfo", "OriginalWindow"}));
    // The order 3, 1 is deliberately not ascending in the expectation: the list must be kept as
    // sent, not sorted.
    EXPECT_EQ(as<LockedReelInfo>(holder->infos[0])->lockedNextSpin, (std::vector<int32_t>{3, 1}));
    const auto mystery = as<MysterySymbolPositions>(holder->infos[1]);
    EXPECT_EQ(mystery->window, (std::vector<std::vector<std::string>>{{"Seven", "Bar"}}));
    // Read with the same two indexes as the window: "Seven" at 0, 0 goes with "KEEP" and "Bar" at
    // 0, 1 with "REPLACE".
    EXPECT_EQ(mystery->replaceLocations.at(0).at(0), "KEEP");
    EXPECT_EQ(mystery->replaceLocations.at(0).at(1), "REPLACE");
    // The -1 needs a signed element type; as an unsigned number it would become a huge one.
    EXPECT_EQ(as<NudgeInfo>(holder->infos[2])->nudges, (std::vector<int32_t>{0, -1, 2}));
    EXPECT_EQ(as<OriginalWindow>(holder->infos[3])->window,
              (std::vector<std::vector<std::string>>{{"Wild", "Plum"}, {"Bell", "Bar"}}));
}

TEST_P(OutcomeDetailRecordsTest, payouts_and_matches_are_made_in_their_groups) {
    const auto holder = read();
    ASSERT_TRUE(holder);
    EXPECT_EQ(classNames(holder->payouts),
              (std::vector<std::string>{"MultiPayout", "MultiplierPayout", "WeightedFreeSpinPayout",
                                        "MysteryJackpotPayout", "ProgressiveJackpotPayout"}));
    const auto multi = as<MultiPayout>(holder->payouts[0]);
    // The amounts are returned one by one and in order, not added up to 12.
    EXPECT_EQ(multi->getMoneyPayouts(), (std::vector<double>{5, 7}));
    EXPECT_TRUE(multi->hasMoneyPayout());
    EXPECT_TRUE(multi->contains(Bonus::classInfo())) << "inside the nested payout";
    EXPECT_TRUE(multi->contains(FreeSpinPayout::classInfo()));
    // The MultiplierPayout of this fixture is the next element of the outer list, not part of this
    // payout, so the search must stay within the payout's own tree.
    EXPECT_FALSE(multi->contains(MultiplierPayout::classInfo()));
    EXPECT_EQ(as<MultiplierPayout>(holder->payouts[1])->multiplier, 2);

    // These names are resolved in another group than the payouts', so this also covers the pkg()
    // that the holder gives to "matches".
    EXPECT_EQ(classNames(holder->matches), (std::vector<std::string>{"LineMatch", "LineScatterMatch", "ScatterMatch",
                                                                     "ColumnCountMatch", "BonusMatch"}));
    EXPECT_EQ(holder->matches[0]->displayName, "Two or three A");
    EXPECT_EQ(as<ColumnCountMatch>(holder->matches[3])->symbol, "S");
    EXPECT_TRUE(holder->matches[4]->anyOf && holder->matches[4]->distinct);
}

TEST_P(OutcomeDetailRecordsTest, game_actions_are_made_by_their_type_and_an_unknown_one_is_left_out) {
    const auto holder = read();
    ASSERT_TRUE(holder && holder->game);
    // A reference into the holder's data, valid as long as the local holder lives.
    const auto& actions = holder->game->actions;
    // An unknown action must vanish entirely: a null kept in its place would appear here as "none"
    // and lengthen the list. The last two names also show that SlotsTournamentEndedAction and
    // TournamentEndedAction are told apart.
    ASSERT_EQ(classNames(actions),
              (std::vector<std::string>{"SlotsSitAction", "SpinAction", "SlotsLeaveAction", "SlotsTournamentSoonAction",
                                        "SlotsTournamentStartedAction", "SlotsTournamentEndedAction",
                                        "TournamentEndedAction"}));
    const auto sit = as<SlotsSitAction>(actions[0]);
    EXPECT_EQ(sit->seatNumber, 2u);
    ASSERT_TRUE(sit->player);
    EXPECT_EQ(sit->player->chips, 1000);
    const auto spin = as<SpinAction>(actions[1]);
    EXPECT_EQ(spin->linesPlayed, 20);
    EXPECT_EQ(spin->endingChips, 1030);
    ASSERT_EQ(spin->wins.size(), 1u);
    // The element's exact class is checked by name, which a cast would not do, as it also accepts
    // derived classes.
    EXPECT_EQ(spin->wins[0]->reflectedClass().shortName(), "SlotsWin");
    ASSERT_EQ(spin->seatSummaries.size(), 1u);
    EXPECT_EQ(as<SlotsLeaveAction>(actions[2])->playerId, "801");
    const auto soon = as<SlotsTournamentSoonAction>(actions[3]);
    // The value lies between 2147483647 and 4294967295, the largest signed and unsigned 32-bit
    // numbers.
    EXPECT_EQ(soon->startingChips, 4000000000u) << "beyond a signed int, still an unsigned one";
    ASSERT_TRUE(soon->deadline);
    // Far beyond 32 bits, so the milliseconds need a wider type all the way from the data to the
    // record.
    EXPECT_EQ(soon->deadline->ms, 1700000063000);
    const auto started = as<SlotsTournamentStartedAction>(actions[4]);
    EXPECT_EQ(started->startingChips, 5000u);
    EXPECT_EQ(started->tournamentEndTime->ms, 1700000363000);
    const auto ended = as<SlotsTournamentEndedAction>(actions[5]);
    // The results may be absent, which the last action shows, so they are checked before being
    // dereferenced.
    ASSERT_TRUE(ended->results);
    EXPECT_EQ(ended->results->size(), 2u);
    EXPECT_EQ(ended->results->at(1)->place, 2);
    EXPECT_FALSE(as<TournamentEndedAction>(actions[6])->results);
}

// A plain TEST, as it needs both encodings at once and not one per run; it therefore sets up its
// own mapping and registers the holder again.
TEST(OutcomeDetailRecordsEncodingTest, json_and_amf3_write_the_same_records) {
    SpinAnswerMapping mapping;
    mapping.registry.add<OutcomeDetailsHolder>();
    Serialization lenient{mapping.context, false, false, false};
    const Value json = RecordMapping::json(readBytes(LUMI_OUTCOME_DETAILS_JSON));
    const std::string bytes = readBytes(LUMI_OUTCOME_DETAILS_AMF);
    const auto bundle = tools::PackedBundle::read(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(bundle.ok());
    // Both values go through the same Serialization, so a difference between the records can only
    // come from the data read.
    const auto fromJson = lenient.fromObjectAs<OutcomeDetailsHolder>(json);
    const auto fromAmf = lenient.fromObjectAs<OutcomeDetailsHolder>(bundle.index->get("OutcomeDetails.json"));
    ASSERT_TRUE(fromJson && fromAmf);
    // Comparing the written text covers each field that toObject() writes, including those no test
    // above looks at. Since the AMF3 text must equal this one, the search for the cell's name
    // below needs to look at only one of them.
    const std::string written = json::write(lenient.toObject(Value(fromJson)));
    EXPECT_EQ(json::write(lenient.toObject(Value(fromAmf))), written);
    // Cells are written under the names the server variables read them by.
    EXPECT_NE(written.find(R"("stickyWild_2_1":7)"), std::string::npos);
}

}  // namespace
}  // namespace lumi::testing
