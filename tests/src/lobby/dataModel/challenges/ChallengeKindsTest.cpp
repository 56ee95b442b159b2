// The fifteen kinds of daily challenge as the server sends them: built by the last part of
// "_type", each writes its task text from the spec store and names its icon and action.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lobby/dataModel/challenges/SpinChallenge.h"
#include "lobby/util/ChallengeClasses.h"
#include "platform/value/Object.h"
#include "server/dataModel/spec/GameSpecs.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/dataModel/spec/Symbol.h"
#include "slots/util/SlotsClasses.h"
#include "src/server/support/RecordMapping.h"

namespace lumi {
namespace {

using testing::RecordMapping;

// A reel symbol with the two fields the collect texts use; the title may be empty, and the text
// then shows the name.
std::shared_ptr<Symbol> symbol(const char* name, const char* title) {
    auto s = std::make_shared<Symbol>();
    s->name = name;
    s->title = title;
    return s;
}

// Holds a mapper that knows the slot and challenge classes, and a store with machines 101 and 102,
// whose different flags lead to different words for the same kind of challenge.
class ChallengeKindsTest : public ::testing::Test {
protected:
    ChallengeKindsTest() {
        // Both registrations come before anything is mapped, since the mapper finds the class for
        // a "_type" through this registry.
        registerSlotsClasses(mapping.registry);
        registerChallengeClasses(mapping.registry);
        specs->initialize(Value(Object::make()));
        // 101: respins, a wheel, the standard reel screen; 102: free spins, picks, another screen.
        auto respins = std::make_shared<SlotMachineSpec>();
        respins->setId(101);
        respins->setTheme("Sunset");
        // This flag and the next turn "Free Spin" into "Respin" and "Pick" into "Wheel" in the
        // texts; the event name replaces "Mystery" in "Mystery Events".
        respins->freeSpinsAreRespins = true;
        respins->pickBonusIsWheel = true;
        respins->mysteryEventName = "Gem Storm";
        // W1 is there twice to show that the first match wins ("Wild", not "Second"), and B1 has
        // an empty title so that its name is used.
        respins->symbols = {symbol("W1", "Wild"), symbol("B1", ""), symbol("W1", "Second")};
        specs->addSpec(respins);
        auto other = std::make_shared<SlotMachineSpec>();
        other->setId(102);
        // The respin and wheel flags stay at their defaults on this machine, so its rows read
        // "Free Spin" and "Pick".
        other->setTheme("Harbor");
        other->setMainClass(std::string("view.slots.ChargeMeterView"));
        specs->addSpec(other);
    }

    // Maps one server object and prepares it. The braces are added here; the result is null if the
    // mapped value holds no Challenge. pmx picks the other wording, such as "coins" for "chips".
    std::shared_ptr<Challenge> make(const std::string& fields, bool pmx = false) {
        // As the progress answer reads them: by "_type" alone.
        auto challenge = mapping.mapper.fromObject(RecordMapping::json("{" + fields + "}")).asHost<Challenge>();
        // Runs after the mapping because the text depends on mapped fields, such as the goal and
        // the machine id, as well as on the store and pmx. The tests read details only after this
        // call.
        if (challenge) challenge->initialize(specs, pmx);
        return challenge;
    }

    RecordMapping mapping;
    // Declared after mapping because its initialiser uses mapping.context; members are built in
    // the order they are declared.
    std::shared_ptr<GameSpecs> specs = std::make_shared<GameSpecs>(mapping.context);
};

struct Row {
    const char* fields;  // the server's object, without its braces
    // Compared with details. Numbers are grouped by thousands and the noun follows the goal: 1
    // gives "1 chip", 2 gives "2 chips", and 2500 gives "2,500 coins" with pmx set.
    const char* text;
    // Where the icon follows the machine it is "TC_" and the theme, so 101 gives TC_Sunset.
    // Without a machine the kind's own icon is used; for WinChallenge that is DM_Icon_Chip with no
    // winLevel and DM_Icon_BigWin with one.
    const char* icon;
    // The kind alone decides this: purchases open the store, the two tournament kinds open the
    // tournaments, and the other rows, the base Challenge among them, play slots. A machine id
    // does not change it.
    const char* action;
    // Last and defaulted, so that only the rows with the other wording name it: "coins" for
    // "chips", "amazing" for "super".
    bool pmx = false;
};

TEST_F(ChallengeKindsTest, each_kind_writes_its_task_text_and_names_its_icon_and_action) {
    // Within a kind the rows often vary the machine: 101 with respins and a wheel, 102 without
    // them, and none at all, where the text names both, as in "Free Spin or Respin Bonuses". An id
    // that finds no machine, such as 999 or the string "101", gives the same text and icon as no
    // id. The base Challenge at the end has neither text nor icon, even with machine 101.
    const Row rows[] = {
        // Chips, alone and from bonuses.
        {R"("_type":"com.vantrel.challenges.ChipsChallenge","goalValue":1)", "Win 1 chip", "DM_Icon_Chip", "play_slots"},
        {R"("_type":"x.ChipsChallenge","goalValue":0)", "Win 0 chip", "DM_Icon_Chip", "play_slots"},
        {R"("_type":"x.ChipsChallenge","goalValue":2,"gameSpecID":101)", "Win 2 chips", "TC_Sunset", "play_slots"},
        {R"("_type":"x.ChipsChallenge","goalValue":2500)", "Win 2,500 coins", "DM_Icon_Chip", "play_slots", true},
        {R"("_type":"x.ChipsFreeSpinsChallenge","goalValue":1000000,"gameSpecID":101)",
         "Win 1,000,000 chips from Respin Bonuses", "TC_Sunset", "play_slots"},
        {R"("_type":"x.ChipsFreeSpinsChallenge","goalValue":1000000,"gameSpecID":102)",
         "Win 1,000,000 chips from Free Spin Bonuses", "TC_Harbor", "play_slots"},
        {R"("_type":"x.ChipsFreeSpinsChallenge","goalValue":5)", "Win 5 chips from Free Spin or Respin Bonuses",
         "DM_Icon_Chip", "play_slots"},
        {R"("_type":"x.ChipsMysteryEventChallenge","goalValue":5,"gameSpecID":101)",
         "Win 5 chips from Gem Storm Events", "TC_Sunset", "play_slots"},
        {R"("_type":"x.ChipsMysteryEventChallenge","goalValue":5)", "Win 5 chips from Mystery Events", "DM_Icon_Chip",
         "play_slots"},
        {R"("_type":"x.ChipsPickBonusChallenge","goalValue":5,"gameSpecID":101)", "Win 5 chips from Wheel Bonuses",
         "TC_Sunset", "play_slots"},
        {R"("_type":"x.ChipsPickBonusChallenge","goalValue":5,"gameSpecID":102)", "Win 5 chips from Pick Bonuses",
         "TC_Harbor", "play_slots"},
        {R"("_type":"x.ChipsPickBonusChallenge","goalValue":5)", "Win 5 chips from Pick or Wheel Bonuses",
         "DM_Icon_Chip", "play_slots"},
        // Symbols: the first match's title, else the name; any machine has no text.
        {R"("_type":"x.CollectChallenge","goalValue":3,"gameSpecID":101,"symbolName":"W1")", "Collect 3 Wild symbols",
         "TC_Sunset", "play_slots"},
        {R"("_type":"x.CollectChallenge","goalValue":1,"gameSpecID":101,"symbolName":"B1")", "Collect 1 B1 symbol",
         "TC_Sunset", "play_slots"},
        {R"("_type":"x.CollectChallenge","goalValue":3,"gameSpecID":101,"symbolName":"Z9")", "Collect 3 Z9 symbols",
         "TC_Sunset", "play_slots"},
        {R"("_type":"x.CollectChallenge","goalValue":3,"symbolName":"W1")", "", "DM_Icon_Seven", "play_slots"},
        {R"("_type":"x.PaylineCollectChallenge","goalValue":3,"gameSpecID":101,"symbolName":"W1")",
         "Collect 3 Wild symbols on winning paylines", "TC_Sunset", "play_slots"},
        {R"("_type":"x.PaylineCollectChallenge","goalValue":3,"symbolName":"W1")", " on winning paylines",
         "DM_Icon_Seven", "play_slots"},
        // Bonuses and events.
        {R"("_type":"x.FreeSpinsChallenge","goalValue":1,"gameSpecID":102)", "Get 1 Free Spin Bonus", "TC_Harbor",
         "play_slots"},
        {R"("_type":"x.FreeSpinsChallenge","goalValue":2,"gameSpecID":102)", "Get 2 Free Spin Bonuses", "TC_Harbor",
         "play_slots"},
        {R"("_type":"x.FreeSpinsChallenge","goalValue":2,"gameSpecID":101)", "Get 2 Respin Bonuses", "TC_Sunset",
         "play_slots"},
        {R"("_type":"x.FreeSpinsChallenge","goalValue":2)", "Get 2 Free Spin or Respin Bonuses", "DM_Icon_Seven",
         "play_slots"},
        {R"("_type":"x.MysteryEventChallenge","goalValue":2,"gameSpecID":101)", "Get 2 Gem Storm Events", "TC_Sunset",
         "play_slots"},
        {R"("_type":"x.MysteryEventChallenge","goalValue":1)", "Get 1 Mystery Event", "DM_Icon_Seven", "play_slots"},
        {R"("_type":"x.PickBonusChallenge","goalValue":2,"gameSpecID":101)", "Get 2 Wheel Bonuses", "TC_Sunset",
         "play_slots"},
        {R"("_type":"x.PickBonusChallenge","goalValue":1,"gameSpecID":102)", "Get 1 Pick Bonus", "TC_Harbor",
         "play_slots"},
        {R"("_type":"x.PickBonusChallenge","goalValue":2)", "Get 2 Pick or Wheel Bonuses", "DM_Icon_Seven",
         "play_slots"},
        // Purchases keep the chip icon at a machine.
        {R"("_type":"x.PurchaseChallenge","goalValue":2,"gameSpecID":101)", "Buy chips 2 times", "DM_Icon_Chip",
         "open_store"},
        {R"("_type":"x.PurchaseChallenge","goalValue":1)", "Buy coins 1 time", "DM_Icon_Chip", "open_store", true},
        // Spins.
        {R"("_type":"x.SpinChallenge","goalValue":50,"gameSpecID":101)", "Spin 50 times", "TC_Sunset", "play_slots"},
        {R"("_type":"x.SpinChallenge","goalValue":1,"gameSpecID":102,"maxBetOnly":true)", "Play 1 time at Max Bet",
         "TC_Harbor", "play_slots"},
        {R"("_type":"x.SpinChallenge","goalValue":10,"maxBetOnly":true)", "Spin 10 times at Max Bet", "DM_Icon_Seven",
         "play_slots"},
        // Tournaments: only 1 to 3 have their own ending.
        {R"("_type":"x.TournamentEntryChallenge","goalValue":3)", "Enter 3 tournaments", "DM_Icon_Trophy",
         "open_tournaments"},
        {R"("_type":"x.TournamentEntryChallenge","goalValue":1,"gameSpecID":101)", "Enter 1 tournament", "TC_Sunset",
         "open_tournaments"},
        {R"("_type":"x.TournamentPlaceChallenge","goalValue":2,"place":3)", "Place 3rd or better in 2 tournaments",
         "DM_Icon_Trophy", "open_tournaments"},
        {R"("_type":"x.TournamentPlaceChallenge","goalValue":1,"place":1)", "Place 1st in 1 tournament",
         "DM_Icon_Trophy", "open_tournaments"},
        {R"("_type":"x.TournamentPlaceChallenge","goalValue":1,"place":2)", "Place 2nd or better in 1 tournament",
         "DM_Icon_Trophy", "open_tournaments"},
        {R"("_type":"x.TournamentPlaceChallenge","goalValue":1,"place":0)", "Place 0th or better in 1 tournament",
         "DM_Icon_Trophy", "open_tournaments"},
        {R"("_type":"x.TournamentPlaceChallenge","goalValue":1,"place":4)", "Place 4th or better in 1 tournament",
         "DM_Icon_Trophy", "open_tournaments"},
        {R"("_type":"x.TournamentPlaceChallenge","goalValue":1,"place":11)", "Place 11th or better in 1 tournament",
         "DM_Icon_Trophy", "open_tournaments"},
        {R"("_type":"x.TournamentPlaceChallenge","goalValue":1,"place":12)", "Place 12th or better in 1 tournament",
         "DM_Icon_Trophy", "open_tournaments"},
        {R"("_type":"x.TournamentPlaceChallenge","goalValue":1,"place":13)", "Place 13th or better in 1 tournament",
         "DM_Icon_Trophy", "open_tournaments"},
        {R"("_type":"x.TournamentPlaceChallenge","goalValue":1,"place":21)", "Place 21th or better in 1 tournament",
         "DM_Icon_Trophy", "open_tournaments"},
        {R"("_type":"x.TournamentPlaceChallenge","goalValue":1,"place":22)", "Place 22th or better in 1 tournament",
         "DM_Icon_Trophy", "open_tournaments"},
        // Bets and wins.
        {R"("_type":"x.WagerChallenge","goalValue":1000000)", "Bet 1,000,000 chips", "DM_Icon_Chip", "play_slots"},
        {R"("_type":"x.WagerChallenge","goalValue":1)", "Bet 1 coin", "DM_Icon_Chip", "play_slots", true},
        {R"("_type":"x.WinChallenge","goalValue":3)", "Win 3 times", "DM_Icon_Chip", "play_slots"},
        {R"("_type":"x.WinChallenge","goalValue":1,"winLevel":"Huge")", "Get 1 huge Win", "DM_Icon_BigWin",
         "play_slots"},
        {R"("_type":"x.WinChallenge","goalValue":2,"winLevel":"Super")", "Get 2 super Wins", "DM_Icon_BigWin",
         "play_slots"},
        {R"("_type":"x.WinChallenge","goalValue":2,"winLevel":"Super")", "Get 2 amazing Wins", "DM_Icon_BigWin",
         "play_slots", true},
        {R"("_type":"x.WinChallenge","goalValue":1,"gameSpecID":101,"winLevel":"Big")", "Get 1 big Win", "TC_Sunset",
         "play_slots"},
        // Machine ids that bind nothing: not a number, or a machine the store lacks.
        {R"("_type":"x.SpinChallenge","goalValue":2,"gameSpecID":"101")", "Spin 2 times", "DM_Icon_Seven", "play_slots"},
        {R"("_type":"x.ChipsFreeSpinsChallenge","goalValue":2,"gameSpecID":999)",
         "Win 2 chips from Free Spin or Respin Bonuses", "DM_Icon_Chip", "play_slots"},
        {R"("_type":"x.CollectChallenge","goalValue":2,"gameSpecID":999,"symbolName":"W1")", "", "DM_Icon_Seven",
         "play_slots"},
        {R"("_type":"x.Challenge","goalValue":2,"gameSpecID":101)", "", "", "play_slots"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fields);
        const auto challenge = make(row.fields, row.pmx);
        // A "_type" that gave no challenge would end the whole test here, before the null is used
        // below.
        ASSERT_TRUE(challenge);
        EXPECT_EQ(challenge->details, row.text);
        EXPECT_EQ(challenge->getIconName(), row.icon);
        EXPECT_EQ(challenge->getActionType(), row.action);
    }
    // Checked once after the loop, as the trace gathers lines across the rows. front() is reached
    // only on failure, when the list has a line, because the message after the macro is not
    // evaluated on success.
    EXPECT_TRUE(mapping.trace.lines.empty()) << mapping.trace.lines.front();
}

TEST_F(ChallengeKindsTest, the_server_fields_are_read_and_the_extras_have_their_defaults) {
    // Here the progression is past the goal, the machine id is null and maxBetOnly is absent. The
    // reward has a "_type" of its own, so a non-null reward shows that the nested object was
    // mapped too.
    const auto spin = std::dynamic_pointer_cast<SpinChallenge>(make(
        R"("_type":"x.SpinChallenge","challengeID":77,"goalValue":4,"progression":5,"rewardAmount":1500,"gameSpecID":null,
           "reward":{"_type":"com.vantrelgames.common.ChallengeCompletedReward"})"));
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->challengeID, 77);
    // A null from the server stays null instead of turning into a number, which would read as a
    // machine id.
    EXPECT_TRUE(spin->gameSpecID.isNull());
    EXPECT_EQ(spin->rewardAmount, 1500);
    EXPECT_TRUE(spin->reward);
    EXPECT_FALSE(spin->maxBetOnly);
    // This comes from initialize(), not from the mapping: the challenge keeps the same store it
    // was given.
    EXPECT_EQ(spin->gameSpecs, specs);
}

TEST_F(ChallengeKindsTest, complete_at_or_above_the_goal_and_new_at_no_progress) {
    struct Case {
        double progression, goal;
        bool complete, isNew;
    };
    // Complete means that progression is at least the goal, and new means that it is exactly 0;
    // the two are independent. So 0 of 0 is both at once, 4 of 3 is still complete, and -1 of 0 is
    // neither: below the goal, yet not zero.
    const Case cases[] = {{0, 3, false, true}, {2, 3, false, false}, {3, 3, true, false},
                          {4, 3, true, false}, {0, 0, true, true},   {-1, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progression) + " of " + std::to_string(c.goal));
        // Built directly and never initialized: the two checks need just progression and
        // goalValue, with no store and no text.
        Challenge challenge;
        challenge.progression = c.progression;
        challenge.goalValue = c.goal;
        EXPECT_EQ(challenge.isComplete(), c.complete);
        EXPECT_EQ(challenge.isNew(), c.isNew);
    }
}

}  // namespace
}  // namespace lumi
