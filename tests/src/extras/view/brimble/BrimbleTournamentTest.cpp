// The charge-meter game at a tournament machine: the play counters, the presses near and after
// the end, the winnings, and the wait for the result with the leave.

#include <gtest/gtest.h>

#include "server/dataModel/TournamentPendingReward.h"
#include "src/extras/support/BrimbleGameBed.h"

namespace lumi::testing {
namespace {

// Plays the charge-meter game from a tournament seat, which the fixture's constructor sets up
// before a test opens the game. A press either bets or, near or after the end, moves the game to
// TOURNAMENT_END. There it waits for a pending reward with the id of its bank, shows it, and
// leaves once that is closed. The tests stand in for the server and the screen by calling the
// stored callbacks themselves.
class BrimbleTournamentTest : public BrimbleGameBed {
protected:
    BrimbleTournamentTest() { seatAtTournament(); }
};

TEST_F(BrimbleTournamentTest, the_bar_counts_plays_and_shows_the_seat_s_winnings) {
    ASSERT_TRUE(openGame()->isLoaded());
    // 10,000 / 100 plays in all; 7,500 chips left are 75 plays, so 25 were made.
    EXPECT_EQ(stand().freeSpinsTotal, 100);
    EXPECT_EQ(stand().freeSpinsUsed, 25);
    EXPECT_EQ(stand().winAmount, 300);
    EXPECT_EQ(stand().winMeterPopups, 1);
    EXPECT_TRUE(stand().freeSpinControlsPinned);
    EXPECT_TRUE(stand().freeSpinControlsShown);
    // The counter moves at the press, before an answer: 7,400 chips left are 74 plays, so 26 were
    // made.
    pressPlay();
    EXPECT_EQ(stand().freeSpinsUsed, 26);
}

TEST_F(BrimbleTournamentTest, a_press_near_or_after_the_end_ends_the_tournament_instead) {
    struct Case {
        const char* name;
        std::optional<double> msLeft;
        const char* bankState;
        const char* state;
        int bets;
    };
    // 400 ms before the end already counts as over, and an ended bank counts as over even with an
    // hour on the clock. A tournament not yet started refuses the press and stays idle, while a
    // missing end time does not stop the play.
    for (const Case& c : {Case{"400 ms left", 400, "RUNNING", "TOURNAMENT_END", 0},
                          Case{"ended", 3'600'000, "TOURNAMENT_ENDED", "TOURNAMENT_END", 0},
                          Case{"not started", 3'600'000, "WAIT_TOURNAMENT_START", "IDLE", 0},
                          Case{"no end known", std::nullopt, "RUNNING", "WAIT", 1}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openGame()->isLoaded());
        bank->setState(std::string(c.bankState));
        // The bank is shared by the rounds, so the last end time must go, or the case without one
        // would inherit it.
        bank->tournamentEndTime.reset();
        if (c.msLeft) bank->tournamentEndTime = Date{static_cast<double>(ScreenServices::clock().wallClockMs()) + *c.msLeft};
        spinSlots->bets = 0;
        heard.clear();
        pressPlay();
        EXPECT_EQ(game->state(), c.state);
        EXPECT_EQ(spinSlots->bets, c.bets);
        // Compared as std::string, because two char pointers would compare addresses and not text.
        EXPECT_EQ(heardLine("ShowSpinnerSignal"), std::string(c.state) == "TOURNAMENT_END");
        game->removeFromParent();
        game->dispose();
    }
}

TEST_F(BrimbleTournamentTest, a_broke_player_hears_the_refusal_and_sees_the_finished_view) {
    slotsPlayer->setTournamentChips(50);
    ASSERT_TRUE(openGame()->isLoaded());
    gameSounds();
    pressPlay();
    step();
    EXPECT_EQ(gameSounds(), (std::vector<std::string>{"CantAffordSpin"}));
    // The callback must be set before the test calls it below.
    ASSERT_TRUE(stand().tournamentFinished);
    EXPECT_EQ(spinSlots->bets, 0);
    // Its completion is the tournament leave.
    stand().tournamentFinished();
    EXPECT_EQ(spinSlots->calls.back(), "leave with callbacks");
}

TEST_F(BrimbleTournamentTest, a_win_books_the_spin_at_the_answer_and_the_bonus_at_the_sequence_end) {
    ASSERT_TRUE(openGame()->isLoaded());
    // Starts the payout from 0 while the win meter keeps the seat's 300, so the two sums can be
    // told apart: 40 then 1,040, against 340 then 1,340.
    slotsPlayer->setTournamentPayout(0);
    pressPlay();
    answerGame(answer({prize("CHIPS", 0)}, 1'000, 40));
    EXPECT_EQ(stand().winAmount, 300 + 40);
    EXPECT_EQ(slotsPlayer->tournamentPayout(), 40);
    ASSERT_TRUE(stepUntil([&] { return game->state() == "AWARD"; }));
    EXPECT_EQ(stand().winAmount, 300 + 40 + 1'000);
    EXPECT_EQ(slotsPlayer->tournamentPayout(), 1'040);
    countUpEnds();
    // The bonus was booked when the award began; the end of the count must not add it again.
    EXPECT_EQ(slotsPlayer->tournamentPayout(), 1'040);
}

TEST_F(BrimbleTournamentTest, the_end_waits_for_the_result_then_shows_it_and_leaves) {
    ASSERT_TRUE(openGame()->isLoaded());
    // The game looks for the reward of this bank, so the id must equal the gameId set below.
    bank->id = 44;
    bank->setState(std::string("TOURNAMENT_ENDED"));
    pressPlay();
    ASSERT_EQ(game->state(), "TOURNAMENT_END");
    step(25);
    EXPECT_TRUE(stand().calls.empty() || stand().calls.back() != "showTournamentAward");
    // The result arrives with a later player update.
    auto reward = std::make_shared<TournamentPendingReward>();
    reward->gameId = 44;
    // No signal goes with it: the game has to look at the list again by itself while time passes.
    slotsPlayer->pendingRewards->push_back(reward);
    heard.clear();
    ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(stand().tournamentRewardClosed); }, 30));
    EXPECT_EQ(stand().calls.back(), "showTournamentAward");
    EXPECT_TRUE(heardLine("HideSpinnerSignal"));
    stand().tournamentRewardClosed();
    EXPECT_EQ(spinSlots->calls.back(), "leave with callbacks");
    spinSlots->leaveSuccess({});
    // The leave is not announced inside the success callback but a step later, and then the game
    // is torn down.
    EXPECT_FALSE(heardLine("LeaveSignal"));
    step();
    EXPECT_TRUE(heardLine("LeaveSignal"));
    EXPECT_TRUE(game->tornDown());
}

}  // namespace
}  // namespace lumi::testing
