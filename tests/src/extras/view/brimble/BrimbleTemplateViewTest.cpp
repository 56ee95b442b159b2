// The charge-meter game: its layout, presses, plays, meter, prices and award sequence.

#include <gtest/gtest.h>

#include <set>

#include "server/dataModel/LevelUpPendingAward.h"
#include "src/extras/support/BrimbleGameBed.h"

namespace lumi::testing {
namespace {

// Opens the charge-meter game and drives it by hand with pressPlay, answerGame and step, then
// checks its state, meter, prices, balance and log. A press takes it from IDLE to WAIT; a lost
// answer takes it back to IDLE, a won one through RESPONSE and AWARD until the count ends. Loops
// that reopen the game remove and dispose the last one at the end of each round, because the
// player, the machine data and the pop-up queue are shared by the rounds.
class BrimbleTemplateViewTest : public BrimbleGameBed {};

TEST_F(BrimbleTemplateViewTest, the_laid_out_game_prices_its_tiles_and_waits_idle) {
    ASSERT_TRUE(openGame()->isLoaded()) << ::testing::PrintToString(errors()) << ::testing::PrintToString(reported());
    EXPECT_EQ(game->name(), THEME);
    EXPECT_EQ(game->state(), "IDLE");
    EXPECT_EQ(context("gameMode").asString().value_or(""), "Base");
    EXPECT_EQ(context("totalCredits").asNumber().value_or(-1), 1'000'000);
    EXPECT_EQ(context("totalCreditsTime").asNumber().value_or(-1), 0);
    ASSERT_EQ(game->prizes().size(), 3u);
    // Indexes count from 1, places in the list from 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game->prizes()[i]->index(), i + 1);
    // Priced with the line bet of the layout's moment (1), then again on a bet change.
    stand().betAmountSetSignal().dispatch(Value(100));
    // At a line bet of 100 and no multiplier yet, the tiles are worth 4, 5 and 0.4 times the bet.
    EXPECT_EQ(prices(), (std::vector<double>{400, 500, 40}));
    EXPECT_TRUE(game->processingActions());
    EXPECT_TRUE(stand().betControlsEnabled);
    EXPECT_FALSE(stand().skipShown);
}

TEST_F(BrimbleTemplateViewTest, tile_prices_follow_the_board_the_bet_and_the_multiplier) {
    state->bigPrizeMultiplierThreshold = 5;
    ASSERT_TRUE(openGame()->isLoaded());
    stand().betAmountSetSignal().dispatch(Value(100));
    EXPECT_EQ(prices(), (std::vector<double>{400, 500, 40}));
    // At threshold 5 only the tile of multiplier 5 is a large prize.
    const auto& tiles = game->prizes();
    auto shown = [](const std::shared_ptr<ISkeletalAnimationElement>& e) {
        return std::dynamic_pointer_cast<DisplayObject>(e)->visible();
    };
    EXPECT_FALSE(shown(tiles[0]->largeBacking()));
    // Tile 1 is worth 5 times the bet and so reaches the threshold; its large backing replaces the
    // ordinary one instead of lying over it.
    EXPECT_TRUE(shown(tiles[1]->largeBacking()));
    EXPECT_FALSE(shown(tiles[1]->backing()));
    EXPECT_TRUE(shown(tiles[2]->backing()));
}

TEST_F(BrimbleTemplateViewTest, a_press_bets_the_line_bet_once_and_later_presses_wait) {
    ASSERT_TRUE(openGame()->isLoaded());
    pressPlay();
    EXPECT_EQ(game->state(), "WAIT");
    EXPECT_EQ(spinSlots->bets, 1);
    EXPECT_EQ(spinSlots->calls.back(), "bet 100 lines 0 table 44");
    // The bet leaves the balance at the press, before any answer: 1,000,000 - 100. The loss below
    // must not take it a second time.
    EXPECT_EQ(slotsPlayer->tableBalance(), 999'900);
    EXPECT_FALSE(stand().helpEnabled);
    // The game is still in WAIT, so this press must not reach the server as a second bet.
    pressPlay();
    EXPECT_EQ(spinSlots->bets, 1);
    // The answer arrives: a loss goes back to idle at once.
    answerGame(answer());
    EXPECT_EQ(game->state(), "IDLE");
    EXPECT_EQ(slotsPlayer->tableBalance(), 999'900);
    EXPECT_TRUE(stand().helpEnabled);
    EXPECT_EQ(promotions->shown, (std::vector<std::string>{"game_over bust"}));
}

TEST_F(BrimbleTemplateViewTest, presses_that_cannot_play_start_nothing) {
    struct Case {
        const char* name;
        double balance;
        uint32_t table;
        bool store;
    };
    // 50 chips do not cover the line bet of 100, which opens the store. 1,000 chips would, but
    // table 0 means no seat, and that stops the play without offering the store.
    for (const Case& c : {Case{"broke", 50, 44, true}, Case{"no table", 1'000, 0, false}}) {
        SCOPED_TRACE(c.name);
        slotsPlayer->atTable(c.table);
        slotsPlayer->setChips(c.balance);
        ASSERT_TRUE(openGame()->isLoaded()) << ::testing::PrintToString(errors());
        // Opening the game may send signals of its own, and the earlier round did; only those
        // after the press count.
        heard.clear();
        spinSlots->bets = 0;
        pressPlay();
        EXPECT_EQ(spinSlots->bets, 0);
        EXPECT_EQ(game->state(), "IDLE");
        step();
        EXPECT_EQ(heardLine("ShowStoreSignal"), c.store);
        game->removeFromParent();
        game->dispose();
        popups->clear();
    }
}

TEST_F(BrimbleTemplateViewTest, presses_while_pop_ups_run_start_one_play_when_they_end) {
    ASSERT_TRUE(openGame()->isLoaded());
    PopupQueue::Done held;
    // The pop-up hands its end callback to the test and so stays open until held() is called. Both
    // presses fall in that time and must merge into one bet.
    popups->enqueue("Held", [&held](PopupQueue::Done done) { held = done; });
    ASSERT_TRUE(popups->waitingForModalPopup());
    pressPlay();
    pressPlay();
    EXPECT_EQ(spinSlots->bets, 0);
    held();
    EXPECT_EQ(spinSlots->bets, 1);
}

TEST_F(BrimbleTemplateViewTest, a_loss_jumps_part_of_the_way_left_with_a_sound_by_height) {
    struct Jump {
        double height;
        const char* sound;
    };
    // Each jump covers the percent of the way left to 100. At 0.5 the meter goes 0 to 50, then 50
    // to 75; 50 / 25 gives sound 2 and 75 / 25 gives sound 3. At 1 it is at the top after one
    // jump, where 100 / 25 would give 4, so the last sound, 3, is used.
    struct Case {
        const char* percent;
        std::vector<Jump> jumps;
    };
    // MaxLosingHeight 100 and four sounds, a quarter of the height each; the last takes the top.
    for (const Case& c : {Case{"0.5", {{50, "lose2"}, {75, "lose3"}}}, Case{"1", {{100, "lose3"}, {100, "lose3"}}}}) {
        SCOPED_TRACE(c.percent);
        const std::string all = variables;
        // 23 is the length of the text searched for, with its quotes and the 0.5. Equal bounds
        // leave the jump a single possible size, which makes the heights exact.
        variables.replace(variables.find("\"MinChargePercent\": 0.5"), 23, std::string("\"MinChargePercent\": ") + c.percent);
        variables.replace(variables.find("\"MaxChargePercent\": 0.5"), 23, std::string("\"MaxChargePercent\": ") + c.percent);
        ASSERT_TRUE(openGame()->isLoaded());
        // Restored once the game has read them, since the next round searches for the 0.5 again.
        variables = all;
        // The meter starts by going to 0.
        step(6);
        ASSERT_EQ(game->chargeHeight(), 0);
        double from = 0;
        gameSounds();
        for (const Jump& jump : c.jumps) {
            // The second press comes before the meter falls back, so its jump starts from the
            // height reached and not from 0.
            pressPlay();
            answerGame(answer());
            EXPECT_EQ(gameSounds(), std::vector<std::string>{jump.sound});
            // Linear over ChargeTime (0.5 s) from wherever the meter stands, at once.
            step(2);
            // Two steps are 0.2 s of 0.5 s, a share of 0.4: the first jump to 50 stands at 20, the
            // one from 50 to 75 at 60.
            EXPECT_NEAR(game->chargeHeight(), from + (jump.height - from) * 0.4, 1e-6);
            // Past the end (the frame clock's tenths add up to a hair under 0.5 s).
            step(4);
            EXPECT_EQ(game->chargeHeight(), jump.height);
            from = jump.height;
        }
        // Then it falls back after ResetDelay over ResetDuration, and the play-again fade runs.
        brimbleLog().clear();
        stepUntil([&] { return game->chargeHeight() == 0; });
        // The fade is looked for one step after the meter reaches 0.
        step();
        EXPECT_EQ(logged("play FadeOnPlayAgain").size(), 1u);
        game->removeFromParent();
        game->dispose();
        // A pop-up left in the queue would hold back the presses of the next round.
        popups->clear();
    }
}

TEST_F(BrimbleTemplateViewTest, a_win_lights_its_tiles_steps_the_multiplier_and_counts_up) {
    ASSERT_TRUE(openGame()->isLoaded());
    stand().betAmountSetSignal().dispatch(Value(100));
    pressPlay();
    // Two tiles, an upgrade to 3, a bonus of 5,000 and a spin win of 200. The 200 is paid with the
    // answer; the 5,000 must wait until the sequence reaches AWARD.
    answerGame(answer({prize("CHIPS", 0), prize("CHIPS", 2), prize("UPGRADE", 3)}, 5'000, 200));
    EXPECT_EQ(game->state(), "RESPONSE");
    EXPECT_EQ(stand().winAmount, 200);
    EXPECT_EQ(slotsPlayer->tableBalance(), 999'900 + 200);
    brimbleLog().clear();
    ASSERT_TRUE(stepUntil([&] { return game->state() == "AWARD"; }));
    // A win lifts the meter to 200, beyond the 100 that a loss can reach.
    EXPECT_NEAR(game->chargeHeight(), 200, 1e-6);
    // The order matters: the win, one AwardPrize for each tile, then the multiplier's start and
    // one AwardMultiplier for each of the steps 2 and 3.
    EXPECT_EQ(logged("play "), (Lines{"play OnWin", "play AwardPrize", "play AwardPrize", "play MultiplierStart",
                                     "play AwardMultiplier", "play AwardMultiplier"}));
    EXPECT_EQ(context("multiplierString").asString().value_or(""), "3X");
    EXPECT_EQ(context("multiplerVO").asString().value_or(""), "voMultiplier_3X");
    EXPECT_EQ(context("BrimbleSkin").asString().value_or(""), "Chain");
    // The multiplier also reprices the tiles: 400, 500 and 40 times 3.
    EXPECT_EQ(prices(), (std::vector<double>{1200, 1500, 120}));
    EXPECT_EQ(logged("PrizeSpot skin 3X").size(), 3u);
    EXPECT_EQ(stand().winAmount, 5'200);
    EXPECT_EQ(slotsPlayer->tableBalance(), 999'900 + 5'200);
    // At an ordinary machine the winnings go to the balance and leave the tournament payout alone.
    EXPECT_EQ(slotsPlayer->tournamentPayout(), 0);
    // A press only finishes the count; its end ends the award and the meter falls.
    pressPlay();
    // Still the one bet from the start: during the award a press is taken up by the count and does
    // not play.
    EXPECT_EQ(spinSlots->bets, 1);
    countUpEnds();
    EXPECT_EQ(game->state(), "IDLE");
    stepUntil([&] { return game->chargeHeight() == 0; });
    EXPECT_EQ(game->chargeHeight(), 0);
}

TEST_F(BrimbleTemplateViewTest, a_multiplier_count_ends_at_the_first_step_not_below_its_target) {
    // The count stops once its step is no longer below the target. For 2.5, step 2 is below and 3
    // is not, so two steps play. For 1 the first step, 2, is already past it; for NaN the
    // comparison 2 < NaN is false, which also ends it there instead of running on without end.
    struct Case {
        double target;
        std::size_t steps;
    };
    // SmallestMultiplier 2: 3 takes 2 and 3, 2.5 stops at 3, 1 and NaN after the first step.
    for (const Case& c : {Case{3, 2}, Case{2.5, 2}, Case{1, 1}, Case{std::nan(""), 1}}) {
        SCOPED_TRACE(c.target);
        ASSERT_TRUE(openGame()->isLoaded());
        pressPlay();
        answerGame(answer({prize("UPGRADE", c.target)}, 1'000));
        brimbleLog().clear();
        ASSERT_TRUE(stepUntil([&] { return game->state() == "AWARD"; }));
        EXPECT_EQ(logged("play AwardMultiplier").size(), c.steps);
        game->removeFromParent();
        game->dispose();
    }
}

TEST_F(BrimbleTemplateViewTest, a_win_with_nothing_to_count_ends_its_award_by_itself) {
    ASSERT_TRUE(openGame()->isLoaded());
    pressPlay();
    answerGame(answer({prize("CHIPS", 1)}, 0));
    // countUpEnds is not called here: with a payout of 0 there is no count whose end could bring
    // the game back to IDLE.
    ASSERT_TRUE(stepUntil([&] { return game->state() == "IDLE"; }));
    EXPECT_EQ(promotions->shown.size(), 1u);
}

TEST_F(BrimbleTemplateViewTest, a_tile_the_board_lacks_is_reported_and_the_sequence_goes_on) {
    ASSERT_TRUE(openGame()->isLoaded());
    pressPlay();
    // Three tiles: 3 is just past the last; -1 and 1.5 name none either.
    answerGame(answer({prize("CHIPS", 3), prize("CHIPS", -1), prize("CHIPS", 1.5), prize("CHIPS", 1)}, 500));
    brimbleLog().clear();
    ASSERT_TRUE(stepUntil([&] { return game->state() == "AWARD"; }));
    // Only the last entry, tile 1, lights up. The three bad ones are skipped with a report, and
    // none of them stops the entries after it.
    EXPECT_EQ(logged("play AwardPrize").size(), 1u);
    EXPECT_EQ(reported().size(), 3u);
}

TEST_F(BrimbleTemplateViewTest, a_big_win_picks_its_frame_by_the_machine_s_factors) {
    spec->betMultiplier = 20;
    // 0 stands for no threshold of the machine's own, so the default of 10 applies.
    spec->bigWinThreshold = 0;
    // With big at 50 x 20 x 10 = 10,000, the factors 2 and 5 put huge at 20,000 and super at
    // 50,000; 30,000 is therefore Huge. With both factors at 1 even 50,000 stays Big.
    struct Case {
        double payout;
        double wager;
        double hugeX;
        double superX;
        const char* skin;
    };
    // A line bet of 50 (the wager, else the answer's line bet of 50) x 20 x the default
    // threshold 10: at least 10,000 is big; factors of 1 or less count for nothing.
    for (const Case& c : {Case{9'999, 50, 2, 5, ""}, Case{10'000, 50, 2, 5, "Big"}, Case{30'000, 50, 2, 5, "Huge"},
                          Case{50'000, 50, 2, 5, "Super"}, Case{10'000, 0, 2, 5, "Big"}, Case{9'999, 0, 2, 5, ""},
                          Case{50'000, 50, 1, 1, "Big"}}) {
        SCOPED_TRACE(std::to_string(c.payout) + " wager " + std::to_string(c.wager) + " x" + std::to_string(c.superX));
        spec->bigWinThresholdHugeX = c.hugeX;
        spec->bigWinThresholdSuperX = c.superX;
        // Bets and wins of the earlier round changed the balance, so it is filled up again.
        slotsPlayer->setChips(1'000'000);
        ASSERT_TRUE(openGame()->isLoaded());
        // Puts a known skin in place first: if no frame is picked, "Bonus" is still there to be
        // read.
        game->payoutView()->setBigWinTypeBonus();
        stand().currentLineBet = 50;
        pressPlay();
        auto won = answer({prize("CHIPS", 0)}, c.payout);
        // A wager of 0 makes the game fall back on the answer's line bet, set to the same 50, so
        // both ways give the same limits.
        won->wager = c.wager;
        won->lineBet = 50;
        answerGame(won);
        ASSERT_TRUE(stepUntil([&] { return game->state() == "AWARD"; }));
        // The frame comes after a delay from the start of the award, so the clock must run on
        // before the skin is read.
        step(6);
        // An empty skin in the case means no frame is expected, and the marker set before the play
        // must remain.
        EXPECT_EQ(game->payoutView()->bigWinSkin(), *c.skin ? c.skin : "Bonus");
        countUpEnds();
        game->removeFromParent();
        game->dispose();
        popups->clear();
    }
}

TEST_F(BrimbleTemplateViewTest, pending_level_ups_are_queued_after_a_play_for_a_listening_screen) {
    ASSERT_TRUE(openGame()->isLoaded());
    std::vector<Value> shown;
    showLevelUp->add([&shown](const ValueList& values) {
        shown.push_back(values.empty() ? Value() : values[0]);
        // The second value, when it is a function, is called at once to tell the sender that the
        // showing is over.
        if (values.size() > 1) {
            if (auto done = values[1].asHost<FunctionValue>()) done->call({});
        }
    });
    auto award = std::make_shared<LevelUpPendingAward>();
    slotsPlayer->pendingRewards->push_back(award);
    pressPlay();
    answerGame(answer());
    step();
    ASSERT_EQ(shown.size(), 1u);
    // Compares pointers: the listener must get the very award that was pending.
    EXPECT_EQ(shown[0].asHost<LevelUpPendingAward>(), award);
}

TEST_F(BrimbleTemplateViewTest, a_count_finished_before_the_big_win_delay_shows_no_frame) {
    spec->bigWinThreshold = 1;
    ASSERT_TRUE(openGame()->isLoaded());
    game->payoutView()->setBigWinTypeBonus();
    pressPlay();
    answerGame(answer({prize("CHIPS", 0)}, 100'000));
    ASSERT_TRUE(stepUntil([&] { return game->state() == "AWARD"; }));
    // Ends the count as soon as the award starts, before the frame's delay is over. The ten steps
    // after it are more than the six after which the big win test sees its frame, so a late frame
    // would show.
    countUpEnds();
    step(10);
    EXPECT_EQ(game->payoutView()->bigWinSkin(), "Bonus");
}

TEST_F(BrimbleTemplateViewTest, a_failed_bet_gives_the_bet_back_and_offers_only_the_leave) {
    ASSERT_TRUE(openGame()->isLoaded());
    pressPlay();
    failure->dispatch(Value("timeout"));
    // The 100 taken at the press is back, without an answer from the server.
    EXPECT_EQ(slotsPlayer->tableBalance(), 1'000'000);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->title, "PLAY ERROR");
    EXPECT_EQ(boxes[0]->message, "CONNECTION LOST");
    // The state stays at WAIT, where presses start no bet, so the message box is the way on. A
    // lost answer that was still heard would set it to IDLE, which the last check rules out.
    EXPECT_EQ(game->state(), "WAIT");
    EXPECT_TRUE(heardLine("HideLoadingViewSignal"));
    // A late answer is no longer heard.
    answerGame(answer());
    EXPECT_EQ(game->state(), "WAIT");
}

TEST_F(BrimbleTemplateViewTest, leaving_tears_the_game_down) {
    ASSERT_TRUE(openGame()->isLoaded());
    signal("LeaveSignal")->dispatch();
    EXPECT_TRUE(game->tornDown());
    EXPECT_FALSE(game->processingActions());
    // 0 means that the player sits at no table.
    EXPECT_EQ(slotsPlayer->tableId(), 0u);
    EXPECT_TRUE(heardLine("ShowLoadingViewSignal"));
    // The play listeners went with it.
    answerGame(answer());
}

TEST_F(BrimbleTemplateViewTest, a_switch_to_another_game_waits_for_the_leave_s_answer) {
    ASSERT_TRUE(openGame()->isLoaded());
    goToGame->dispatch(Value(101), Value(-1));
    EXPECT_EQ(spinSlots->calls.back(), "leave with callbacks");
    // Sending the leave is not enough: the game stays up until the server confirms, here by the
    // test calling leaveSuccess itself.
    EXPECT_FALSE(game->tornDown());
    spinSlots->leaveSuccess({});
    EXPECT_TRUE(game->tornDown());
    EXPECT_TRUE(heardLine("ShowSpinnerSignal"));
}

TEST_F(BrimbleTemplateViewTest, the_shown_balance_counts_by_the_size_of_its_change) {
    ASSERT_TRUE(openGame()->isLoaded());
    // The cases build on each other. +50 is within the line bet and counts for 1 s; from there
    // +450 is above it and takes 3 s. A drop of 100 shows at once, and so does the last +50,
    // because it is forced.
    struct Case {
        double value;
        bool force;
        double seconds;
    };
    // From 1,000,000 with a line bet of 100.
    for (const Case& c : {Case{1'000'050, false, 1}, Case{1'000'500, false, 3}, Case{1'000'400, false, 0},
                          Case{1'000'450, true, 0}}) {
        SCOPED_TRACE(c.value);
        game->setTotalChips(c.value, c.force);
        EXPECT_EQ(context("totalCreditsTime").asNumber().value_or(-1), c.seconds);
        EXPECT_EQ(context("totalCredits").asNumber().value_or(-1), c.value);
    }
    // The same balance again changes nothing.
    game->setContextValue("totalCreditsTime", Value(7));
    // A forced change would write 0 as the time, so the 7 put there beforehand shows that nothing
    // was written.
    game->setTotalChips(1'000'450, true);
    EXPECT_EQ(context("totalCreditsTime").asNumber().value_or(-1), 7);
}

TEST_F(BrimbleTemplateViewTest, missing_tuning_and_board_are_reported_once_and_read_as_nothing) {
    // Leaves out all tuning but the charge time, and the seat below has no board, so each value
    // the game looks up is a chance for a report.
    variables = R"({"ChargeTime": 0.5})";
    tiles = 4;
    bank->machineState = nullptr;
    ASSERT_TRUE(openGame()->isLoaded());
    step(6);
    // Without a board from the sit the standard one prices the tiles.
    EXPECT_EQ(prices(), (std::vector<double>{400, 500, 40, 140}));
    // Two multipliers for four tiles, then two plays: the same gaps are met again and must not be
    // reported again.
    state->prizeMultipliers = {4, 5};
    bank->machineState = state;
    pressPlay();
    answerGame(answer());
    pressPlay();
    answerGame(answer());
    // No sounds to choose from: nothing plays, and the meter jumps by the bounds read as 0.
    EXPECT_EQ(gameSounds(), std::vector<std::string>{});
    EXPECT_EQ(game->chargeHeight(), 0);
    Lines variablesReported;
    for (const auto& line : reported())
        if (line.find("Variables") != std::string::npos) variablesReported.push_back(line);
    std::set<std::string> unique(variablesReported.begin(), variablesReported.end());
    // A set drops duplicates, so equal sizes mean that no message came twice. The check after it
    // keeps the test from passing with no reports at all.
    EXPECT_EQ(unique.size(), variablesReported.size());
    EXPECT_FALSE(variablesReported.empty());
}

TEST_F(BrimbleTemplateViewTest, more_tiles_than_the_board_has_show_nothing_and_are_reported_once) {
    tiles = 4;
    ASSERT_TRUE(openGame()->isLoaded());
    // The board prices three tiles; the fourth gets 0 instead of a value read past the end.
    EXPECT_EQ(prices(), (std::vector<double>{400, 500, 40, 0}));
    stand().betAmountSetSignal().dispatch(Value(100));
    int count = 0;
    // Adds 1 for each line that names the multipliers. The bet change prices the tiles a second
    // time, yet the count must stay at 1.
    for (const auto& line : reported()) count += line.find("prizeMultipliers") != std::string::npos;
    EXPECT_EQ(count, 1);
}

TEST_F(BrimbleTemplateViewTest, a_level_change_takes_the_answer_s_bets_and_keeps_the_current_one) {
    ASSERT_TRUE(openGame()->isLoaded());
    slotsPlayer->onLevelChanged().dispatch(Value(5));
    // No answer has brought new bets yet, so this level change must not set the bets up anew. The
    // empty check comes first because back() needs an element.
    EXPECT_TRUE(stand().calls.empty() || stand().calls.back() != "initDefaultLineBet");
    pressPlay();
    auto lost = answer();
    // The bets come with the answer but are taken over at the next level change, to 6.
    lost->validLineBets = std::vector<double>{100, 200, 500, 1000};
    answerGame(lost);
    slotsPlayer->onLevelChanged().dispatch(Value(6));
    // The new list also offers larger bets, but the player's current 100 is in it and stays.
    EXPECT_EQ(slotsPlayer->defaultLineBet, 100);
    EXPECT_EQ(slotsPlayer->validLineBets, (std::vector<double>{100, 200, 500, 1000}));
    EXPECT_EQ(stand().calls.back(), "initDefaultLineBet");
}

TEST_F(BrimbleTemplateViewTest, a_first_time_player_s_plays_are_counted_until_the_tutorial_ends) {
    slotsPlayer->ftue = true;
    slotsPlayer->hasFtueSpins = true;
    ASSERT_TRUE(openGame()->isLoaded());
    EXPECT_FALSE(stand().nonFtueContentShown);
    pressPlay();
    auto lost = answer();
    // The answer carries the count of plays so far and the flag that ends the tutorial; the flag
    // brings the rest of the content into view and clears hasFtueSpins.
    lost->ftueSpinCount = 3;
    lost->ftueSpinsComplete = true;
    answerGame(lost);
    EXPECT_TRUE(stand().nonFtueContentShown);
    EXPECT_FALSE(slotsPlayer->hasFtueSpins);
    const auto lines = stats("Funnel");
    std::string all;
    // Joined into one text, so that each event is found wherever it stands, and the whole list is
    // printed when one is missing.
    for (const auto& line : lines) all += line + "\n";
    EXPECT_NE(all.find("sit_complete"), std::string::npos) << all;
    EXPECT_NE(all.find("play_start"), std::string::npos) << all;
    EXPECT_NE(all.find("play_end"), std::string::npos) << all;
    EXPECT_NE(all.find("spins_complete"), std::string::npos) << all;
}

}  // namespace
}  // namespace lumi::testing
