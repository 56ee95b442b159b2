// The pick bonus game: prizes in picked-list order whichever item is touched, the context of
// each pick, stage changes with their transitions and reveals, the picks-remaining rules, the
// final reveal and the outcomes that would read past a picked list.
#include <gtest/gtest.h>

#include <limits>

#include "src/extras/support/PickGameBed.h"

namespace lumi::testing {
namespace {

using Prizes = std::vector<std::shared_ptr<PickGamePrize>>;

// Plays scripted outcomes on the bed and checks the context values, the log of item and stage
// animations, and the mediator's own state.
class SlotsTemplatePickGameMediatorTest : public PickGameBed {
protected:
    // Opens the game and runs the intro until stage 0 listens.
    void play(const std::shared_ptr<PickBonusGameOutcome>& result) {
        ASSERT_TRUE(open(result));
        settle();
        ASSERT_TRUE(mediator());
    }
    // Settling lets the reveal and what follows it finish, stage changes and the end of the game
    // included. Tests that look at a state in between call touch() alone.
    void pick(const std::string& item) {
        touch(item);
        settle();
    }
    // Changes the given prize and returns the same pointer, so the call can be nested in a
    // makeStage() list.
    std::shared_ptr<PickGamePrize> withAttribute(std::shared_ptr<PickGamePrize> p, const char* name, Value v) {
        p->attributes[name] = std::move(v);
        return p;
    }
};

TEST_F(SlotsTemplatePickGameMediatorTest, items_touched_in_any_order_reveal_the_picked_list_in_order) {
    // Three picked prizes and one unpicked make four items. The touches below go to items 3, 0 and
    // 2, yet the prizes come as 100, 200 and the multiplier.
    play(outcome({makeStage({prize("CHIPS", 100), prize("CHIPS", 200), prize("MULTIPLIER", 3)}, {prize("CHIPS", 7)})}));
    EXPECT_EQ(logged("Stage0_Pick").size(), 4u) << "every item enabled";
    struct Row {
        const char* item;
        int currentPick;
        const char* type;
        double prizeAmount;
        double total;
    };
    // An outcome that sets no allowance gets the largest 32-bit integer, so the three picks here
    // leave 2147483644.
    const double all = std::numeric_limits<int32_t>::max();
    int n = 0;
    // The last row's amount is 7 because the final reveal runs within the same pick: it shows item
    // 1 with the unpicked 7 and writes that over the amount. The total stays at 300, as neither
    // the multiplier nor an unpicked prize adds to it.
    for (const Row& row : {Row{"Stage0_Pick3", 1, "CHIPS", 100, 100}, Row{"Stage0_Pick0", 2, "CHIPS", 200, 300},
                           Row{"Stage0_Pick2", 3, "MULTIPLIER", 7, 300}}) {
        SCOPED_TRACE(row.item);
        // Cleared before each pick, so the counts below belong to that pick alone.
        pickLog().clear();
        pick(row.item);
        ++n;
        // Touchability is read after the pick. The item just touched and those picked earlier
        // expect no entry, the others exactly one.
        for (const char* other : {"Stage0_Pick0", "Stage0_Pick1", "Stage0_Pick2", "Stage0_Pick3"})
            EXPECT_EQ(logged(std::string(other) + " Disable").size(), game->getControl(other)->touchable() ? 1u : 0u)
                << other << ": every item still pickable is disabled";
        EXPECT_EQ(logged(std::string(row.item) + " RevealPick").size(), 1u);
        EXPECT_FALSE(game->getControl(row.item)->touchable()) << "picked";
        EXPECT_EQ(number("CurrentPick"), row.currentPick);
        EXPECT_EQ(number("CurrentStage"), 0);
        EXPECT_EQ(context("PrimaryPrizeType").asString().value_or(""), row.type);
        EXPECT_EQ(number("PrizeAmount"), row.prizeAmount);
        EXPECT_EQ(number("PrizeTotal"), row.total);
        EXPECT_EQ(number("PicksRemaining"), all - n) << "the default allowance, less the picks";
    }
    EXPECT_EQ(number("PrizeMultiplier"), 3);
    EXPECT_EQ(logged("Stage0_Pick1 RevealUnpicked").size(), 1u) << "the only item left, showing its 7";
    EXPECT_EQ(number("PrizeTotal"), 300) << "but does not count it";
    EXPECT_EQ(logged("summary").size(), 1u);
}

TEST_F(SlotsTemplatePickGameMediatorTest, a_stage_plays_its_same_stage_transition_until_its_picked_list_is_used_up) {
    // The stage has three picked prizes. The first two picks play the transition from stage 0 to
    // itself, and the third uses up the list and goes to the reveal.
    board.animations = {"FromStage0ToStage0", "FromStage0ToReveal", "RevealAllUnpickedStage0"};
    play(outcome({makeStage({prize("CHIPS", 1), prize("CHIPS", 2), prize("CHIPS", 3)}, {prize("CHIPS", 4)})}));
    pick("Stage0_Pick0");
    EXPECT_EQ(transitions(), (Lines{"FromStage0ToStage0"}));
    // Touches an item that was already picked. The pick number must stay at 1 and no transition
    // may be added.
    pick("Stage0_Pick0");
    EXPECT_EQ(number("CurrentPick"), 1) << "a picked item no longer listens";
    pick("Stage0_Pick1");
    pick("Stage0_Pick2");
    EXPECT_EQ(transitions(), (Lines{"FromStage0ToStage0", "FromStage0ToStage0", "FromStage0ToReveal",
                                    "RevealAllUnpickedStage0"}));
    EXPECT_EQ(logged("Stage0_Pick0 Disable").size(), 0u) << "only pickable items are disabled";
    // Item 3 is never picked, so it is disabled at each of the three picks. Item 0 went first and
    // is never among the others.
    EXPECT_EQ(logged("Stage0_Pick3 Disable").size(), 3u);
    EXPECT_EQ(logged("summary").size(), 1u);
}

TEST_F(SlotsTemplatePickGameMediatorTest, a_stage_prize_moves_the_game_and_its_additional_stage_prize_wins) {
    // Stage 2 gets a transition as well, so a game that followed the main prize would show up in
    // the list of transitions.
    board.animations = {"FromStage0ToStage3", "FromStage0ToStage2", "FromStage3ToReveal"};
    // The main prize names stage 2, but its additional prizes name 3 and then 1. The first
    // additional stage prize decides, so the game goes to stage 3 and neither 2 nor 1 is entered.
    play(outcome({makeStage({prize("STAGE", 2, {prize("CHIPS", 5), prize("STAGE", 3), prize("STAGE", 1)})}),
                  makeStage({prize("CHIPS", 1)}), makeStage({prize("CHIPS", 1)}), makeStage({prize("CHIPS", 9)})}));
    pick("Stage0_Pick0");
    EXPECT_EQ(transitions(), (Lines{"FromStage0ToStage3"}));
    EXPECT_EQ(mediator()->currentStage(), 3);
    EXPECT_EQ(mediator()->previousStage(), 0);
    EXPECT_EQ(logged("Stage3_Pick0 Enable").size(), 1u);
    EXPECT_EQ(mediator()->picksRemaining(), 2147483647.0 - 1) << "no restart without the outcome's flag";
    pick("Stage3_Pick0");
    EXPECT_EQ(number("CurrentStage"), 3);
    // The additional 5 counts even though it came with a stage prize: 5 + 9 = 14.
    EXPECT_EQ(number("PrizeTotal"), 14);
    EXPECT_EQ(logged("summary").size(), 1u);
}

TEST_F(SlotsTemplatePickGameMediatorTest, leaving_a_stage_reveals_it_first_and_its_prizes_are_not_counted) {
    board.animations = {"FromStage0ToStage1", "RevealAllUnpickedStage0", "RevealAllUnpickedStage1"};
    // The picked prize is worth 100 and carries the move to stage 1. Touching item 1 leaves items
    // 0 and 2 to show the unpicked 50 and 60.
    play(outcome({makeStage({prize("CHIPS", 100, {prize("STAGE", 1)})}, {prize("CHIPS", 50), prize("CHIPS", 60)}),
                  makeStage({prize("CHIPS", 10)}, {prize("CHIPS", 1)})}));
    pick("Stage0_Pick1");
    const Lines& log = pickLog();
    // Both positions are used before the next pick, as that adds to the log they point into.
    const auto revealed = std::find(log.begin(), log.end(), "Stage0_Pick2 RevealUnpicked");
    const auto moved = std::find(log.begin(), log.end(), "play FromStage0ToStage1");
    ASSERT_NE(revealed, log.end());
    EXPECT_LT(revealed, moved) << "revealed before the transition";
    EXPECT_EQ(logged("Stage0_Pick0 RevealUnpicked").size(), 1u);
    EXPECT_EQ(number("RevealStage"), 0);
    pick("Stage1_Pick0");
    // 100 from stage 0 and 10 from stage 1.
    EXPECT_EQ(number("PrizeTotal"), 110) << "the revealed 50 and 60 are not won";
}

TEST_F(SlotsTemplatePickGameMediatorTest, entering_a_stage_that_reveals_all_previous_reveals_the_others_in_order) {
    struct Row {
        const char* name;
        bool stage1RevealsUnpicked;
        Lines expected;
    };
    // The game goes from stage 0 to stage 2. All the other stages are revealed in rising order
    // before the transition, stage 3 included although its number is higher. A stage with its own
    // revealUnpicked turned off is skipped.
    for (const Row& row :
         {Row{"all", true, {"RevealAllUnpickedStage0", "RevealAllUnpickedStage1", "RevealAllUnpickedStage3", "FromStage0ToStage2"}},
          Row{"stage 1 hidden", false, {"RevealAllUnpickedStage0", "RevealAllUnpickedStage3", "FromStage0ToStage2"}}}) {
        SCOPED_TRACE(row.name);
        board.animations = {"FromStage0ToStage2", "RevealAllUnpickedStage0", "RevealAllUnpickedStage1",
                            "RevealAllUnpickedStage2", "RevealAllUnpickedStage3"};
        auto result = outcome({makeStage({prize("STAGE", 2)}, {prize("CHIPS", 1)}), makeStage({prize("CHIPS", 1)}, {prize("CHIPS", 2)}),
                               makeStage({prize("CHIPS", 1)}, {prize("CHIPS", 3)}), makeStage({prize("CHIPS", 1)}, {prize("CHIPS", 4)})});
        // The flag belongs to the stage being entered, not to the one being left.
        result->stages[2]->revealAllPrevious = true;
        result->stages[1]->revealUnpicked = row.stage1RevealsUnpicked;
        play(result);
        pick("Stage0_Pick0");
        EXPECT_EQ(transitions(), row.expected);
        EXPECT_EQ(logged("Stage1_Pick0 RevealUnpicked").size(), row.stage1RevealsUnpicked ? 1u : 0u);
        EXPECT_TRUE(logged("Stage2_Pick0 RevealUnpicked").empty()) << "the stage entered is left out";
        game->removeFromParent();
        game->dispose();
        game.reset();
        pickLog().clear();
        frame();
    }
}

TEST_F(SlotsTemplatePickGameMediatorTest, the_final_reveal_covers_every_stage_only_when_asked) {
    struct Row {
        bool allOnOutro;
        bool lastRevealsAllPrevious;
        Lines expected;
    };
    // By default the final reveal covers the last stage alone. Asking for all stages on the outro
    // adds stage 0 ahead of it, unless the last stage has revealAllPrevious set, in which case
    // stage 0 is left out again.
    for (const Row& row : {Row{false, false, {"FromStage1ToReveal", "RevealAllUnpickedStage1"}},
                           Row{true, false, {"FromStage1ToReveal", "RevealAllUnpickedStage0", "RevealAllUnpickedStage1"}},
                           Row{true, true, {"FromStage1ToReveal", "RevealAllUnpickedStage1"}}}) {
        SCOPED_TRACE(std::to_string(row.allOnOutro) + std::to_string(row.lastRevealsAllPrevious));
        board.animations = {"FromStage1ToReveal", "RevealAllUnpickedStage0", "RevealAllUnpickedStage1"};
        auto result = outcome({makeStage({prize("STAGE", 1)}, {prize("CHIPS", 1)}), makeStage({prize("CHIPS", 1)}, {prize("CHIPS", 2)})});
        // Keeps stage 0 from being revealed on leaving it, so that it still has an unpicked prize
        // to show at the end.
        result->stages[0]->revealOnTransition = false;
        result->stages[1]->revealAllPrevious = row.lastRevealsAllPrevious;
        result->revealAllStagesOnOutro = row.allOnOutro;
        play(result);
        pick("Stage0_Pick0");
        // Drops what the stage change played, so that only the final reveal is compared.
        pickLog().clear();
        pick("Stage1_Pick0");
        EXPECT_EQ(transitions(), row.expected);
        EXPECT_EQ(number("RevealStage"), 1) << "the last stage revealed";
        EXPECT_EQ(logged("summary").size(), 1u);
        game->removeFromParent();
        game->dispose();
        game.reset();
        pickLog().clear();
        frame();
    }
}

TEST_F(SlotsTemplatePickGameMediatorTest, picks_remaining_restart_on_a_stage_change_and_picks_prizes_only_show) {
    auto result = outcome({makeStage({prize("CHIPS", 10), prize("STAGE", 1), prize("PICKS", 4), prize("CHIPS", 1)}),
                           makeStage({prize("STAGE", 0)})});
    // With this flag each stage change sets the count afresh from the allowance of the stage
    // entered, less the picks already made there.
    result->resetPicksOnStageTransition = true;
    result->stages[0]->initialPicks = 5;
    result->stages[1]->initialPicks = 4;
    play(result);
    pick("Stage0_Pick0");
    // Stage 0 allows 5, and one pick has been made.
    EXPECT_EQ(number("PicksRemaining"), 4);
    pick("Stage0_Pick1");
    EXPECT_EQ(mediator()->picksRemaining(), 4) << "stage 1's allowance";
    pick("Stage1_Pick0");
    // The context holds the value written at the pick, 4 - 1. The mediator's 3 below comes from
    // the return to stage 0 and matches it by chance.
    EXPECT_EQ(number("PicksRemaining"), 3);
    EXPECT_EQ(mediator()->picksRemaining(), 3) << "back on stage 0: 5 less the 2 made";
    pick("Stage0_Pick2");
    // The count goes from 3 to 2 for this pick, and the prize of 4 then raises the shown value to
    // 6.
    EXPECT_EQ(number("PicksRemaining"), 2 + 4) << "written after the decrement, raised by the PICKS prize";
    EXPECT_EQ(number("PrizePicks"), 4);
    pick("Stage0_Pick3");
    // The game ends with picks still left on the count: the length of the picked list decides, not
    // the allowance.
    EXPECT_EQ(logged("summary").size(), 1u) << "no extra pick: the picked list is used up";
}

TEST_F(SlotsTemplatePickGameMediatorTest, picks_remaining_and_the_total_hold_past_32_bits) {
    // The first prize lifts the count to 2147483656, past the signed 32-bit range, and the two
    // amounts add up to 5000000000, past the unsigned range too. Both must come out exact.
    play(outcome({makeStage({prize("PICKS", 10), prize("CHIPS", 3e9), prize("CHIPS", 2e9)})}));
    pick("Stage0_Pick0");
    EXPECT_EQ(number("PicksRemaining"), 2147483647.0 - 1 + 10);
    pick("Stage0_Pick1");
    pick("Stage0_Pick2");
    EXPECT_EQ(number("PrizeTotal"), 5e9);
}

TEST_F(SlotsTemplatePickGameMediatorTest, an_additional_prize_overwrites_the_shown_values_and_adds_to_the_total) {
    auto extra = withAttribute(prize("CHIPS", 50), "Glow", Value("blue"));
    // The additional prize is handled after the one that holds it, so its amount and its "Glow"
    // are what remain in the context. The total takes both, 100 + 50, and the prize type stays
    // that of the main prize.
    play(outcome({makeStage({withAttribute(prize("CHIPS", 100, {extra}), "Glow", Value("red"))})}));
    pick("Stage0_Pick0");
    EXPECT_EQ(number("PrizeAmount"), 50);
    EXPECT_EQ(context("Glow").asString().value_or(""), "blue");
    EXPECT_EQ(number("PrizeTotal"), 150);
    EXPECT_EQ(context("PrimaryPrizeType").asString().value_or(""), "CHIPS");
}

TEST_F(SlotsTemplatePickGameMediatorTest, outcomes_that_would_read_past_a_picked_list_end_the_game_instead) {
    // The picks are touched in turn, and reports is the number of errors expected. A stage number
    // that doesn't exist, or an outcome with no stages, is reported once. A stage with nothing
    // left to pick ends the game without a report.
    struct Row {
        const char* name;
        std::shared_ptr<PickBonusGameOutcome> result;
        std::vector<std::string> picks;
        std::size_t reports;
    };
    const std::vector<Row> rows = {
        {"stage outside the outcome", outcome({makeStage({prize("STAGE", 5), prize("CHIPS", 1)})}), {"Stage0_Pick0", "Stage0_Pick1"}, 1},
        {"negative stage", outcome({makeStage({prize("STAGE", -1)})}), {"Stage0_Pick0"}, 1},
        {"into a used-up stage", outcome({makeStage({prize("STAGE", 1)}), makeStage({prize("STAGE", 0)})}), {"Stage0_Pick0", "Stage1_Pick0"}, 0},
        {"stage 0 without picks", outcome({makeStage({}, {prize("CHIPS", 2)})}), {}, 0},
        {"no stages", outcome({}), {}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reports->reports.clear();
        play(row.result);
        for (const auto& item : row.picks) pick(item);
        // One more touch after the end must not bring a second summary. Rows without picks have no
        // item to touch, so they touch the board.
        touch(row.picks.empty() ? "Board" : row.picks.front());
        settle();
        EXPECT_EQ(logged("summary").size(), 1u);
        EXPECT_EQ(reports->reports.size(), row.reports) << (reported().empty() ? "" : reported()[0]);
        game->removeFromParent();
        game->dispose();
        game.reset();
        pickLog().clear();
        frame();
    }
}

TEST_F(SlotsTemplatePickGameMediatorTest, a_missing_item_control_is_passed_over) {
    // The outcome calls for four items and the layout has two of them, just enough for the two
    // picked prizes. The final reveal has to get past the gaps as well.
    board.missing = {"Stage0_Pick1", "Stage0_Pick3"};
    play(outcome({makeStage({prize("CHIPS", 1), prize("CHIPS", 2)}, {prize("CHIPS", 3), prize("CHIPS", 4)})}));
    pick("Stage0_Pick0");
    pick("Stage0_Pick2");
    EXPECT_TRUE(logged("Stage0_Pick1").empty());
    EXPECT_EQ(logged("summary").size(), 1u);
    EXPECT_TRUE(reported().empty());
}

TEST_F(SlotsTemplatePickGameMediatorTest, a_stage_left_early_reveals_only_as_many_items_as_it_has_unpicked_prizes) {
    // Opened without play(), because an item has to be changed before the intro runs.
    ASSERT_TRUE(open(outcome({makeStage({prize("STAGE", 1), prize("CHIPS", 5)}, {prize("CHIPS", 1)}),
                              makeStage({prize("CHIPS", 2)})})));
    // Made untouchable by hand, so that the enabling seen below must come from the start of the
    // stage.
    game->getControl("Stage0_Pick0")->setTouchable(false);
    settle();
    EXPECT_EQ(logged("Stage0_Pick0 Enable").size(), 1u) << "the start makes every item pickable";
    // This pick takes the stage prize and leaves two untouched items but one unpicked prize. Item
    // 0 shows that prize of 1 and item 1 gets nothing. The picked 5 that was never reached isn't
    // shown in its place.
    pick("Stage0_Pick2");
    EXPECT_EQ(logged("Stage0_Pick0 RevealUnpicked").size(), 1u);
    EXPECT_TRUE(logged("Stage0_Pick1 RevealUnpicked").empty()) << "the unpicked list is used up";
    EXPECT_EQ(number("PrizeAmount"), 1);
}

TEST_F(SlotsTemplatePickGameMediatorTest, a_touch_that_does_not_end_on_the_item_picks_nothing) {
    play(outcome({makeStage({prize("CHIPS", 1), prize("CHIPS", 2)})}));
    touch("Stage0_Pick0", TouchPhase::Began);
    touch("Stage0_Pick0", TouchPhase::Moved);
    settle();
    EXPECT_TRUE(logged("Stage0_Pick0 RevealPick").empty());
    EXPECT_TRUE(mediator()->listening(0));
    // From here on animations stay unfinished, which holds the game in the middle of a reveal.
    autoComplete = false;
    touch("Stage0_Pick0");
    EXPECT_FALSE(mediator()->listening(1)) << "every item stops listening while one reveals";
    // A second item touched during the reveal must not count, so the pick number stays at 1.
    touch("Stage0_Pick1");
    EXPECT_EQ(number("CurrentPick"), 1);
}

}  // namespace
}  // namespace lumi::testing
