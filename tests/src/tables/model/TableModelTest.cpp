/*
 * Drives a TableModel through its public methods and checks two things after each step: the data
 * it holds and the lines TableBed logged for the signals it raised. take() returns those lines and
 * empties the log, so each check sees just what happened since the previous take. Time moves only
 * when a test asks for it: frame() feeds the poll and the time announcement, wait() the watchdog.
 * The builders for seats, specs and actions keep the tests to the values that matter to them. The
 * order of calls counts throughout, since a skipped take() would carry old lines into the next
 * comparison.
 */
#include "tables/model/TableModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/TableBed.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/spec/TableSpec.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Lines = std::vector<std::string>;

// An action whose watchdog time the test chooses; 30000 stands for the end of a round.
class TimedAction : public ActionData {
public:
    // The name is what action() reports, and the watchdog's error line contains it, so a test can
    // tell which action expired.
    explicit TimedAction(int32_t timeOut, std::string name = "TimedAction") : timeOut_(timeOut), name_(std::move(name)) {}
    std::string action() const override { return name_; }
    int32_t timeOut() const override { return timeOut_; }

private:
    int32_t timeOut_;
    std::string name_;
};

// Builds one hand per inner list, so {{}} gives a seat with a single hand that has no cards. Bets,
// values and the other hand fields keep their defaults. Both lists are taken by value and moved
// from.
std::shared_ptr<SeatData> seat(int32_t number, std::vector<std::vector<std::string>> hands, std::string userId = "42") {
    auto s = std::make_shared<SeatData>();
    s->seatNumber = number;
    s->player = std::make_shared<TablePlayer>();
    s->player->setUserId(std::move(userId));
    std::vector<std::shared_ptr<HandData>> list;
    for (auto& cards : hands) {
        auto h = std::make_shared<HandData>();
        h->cards = std::move(cards);
        list.push_back(h);
    }
    s->hands = std::move(list);
    return s;
}

// The theme and currency differ from what the model answers without a spec (0 and "CHIPS"), so a
// test can see that a value really came from here.
std::shared_ptr<TableSpec> spec(int32_t id, bool tournament = false) {
    auto s = std::make_shared<TableSpec>();
    s->setId(id);
    s->tournament = tournament;
    s->themeId = 7;
    s->currency = "TOURNAMENT_CHIPS";
    return s;
}

class TableModelTest : public ::testing::Test {
protected:
    // A player at seat 1 with the hand ["8s", "8d"]; nothing recorded yet.
    void seatPlayer(std::vector<std::vector<std::string>> hands = {{"8s", "8d"}}) {
        // Adding a seat raises onAddSeat. The take() that follows drops that line, together with
        // anything logged earlier, so call this before the steps whose signals are to be checked.
        bed.model->addSeat(seat(1, std::move(hands)));
        bed.take();
    }
    TableModel& model() { return *bed.model; }

    TableBed bed;
};

}  // namespace

TEST_F(TableModelTest, a_new_model_seats_the_dealer_alone_and_holds_no_table) {
    const TableModel& m = model();
    const auto dealer = m.getDealer();
    ASSERT_TRUE(dealer && dealer->player);
    EXPECT_EQ(dealer->player->firstName, "Dealer");
    EXPECT_EQ(dealer->player->userId(), "0");
    ASSERT_TRUE(dealer->getHand(0));
    EXPECT_TRUE(dealer->getHand(0)->cards.empty());
    EXPECT_EQ(m.handCount(0), 1);
    EXPECT_EQ(m.getSeatForPlayerId("0"), 0);
    EXPECT_EQ(m.getSeatDataForPlayerId("0"), dealer);
    // seats() has eight slots whether they are filled or not, while seatCount() counts the filled
    // ones. Slot 0 is the dealer's, which leaves 1 to 7 for players.
    EXPECT_EQ(m.seats().size(), 8u);
    EXPECT_EQ(m.seatCount(), 1);
    for (int32_t i = 1; i < 8; ++i) EXPECT_EQ(m.getSeat(i), nullptr) << i;
    // For these fields -1 means that there is no value yet. The time to act and the pending bet
    // start at 0 instead, so the two groups can't be tested for "unset" in the same way.
    EXPECT_EQ(m.revision, -1);
    EXPECT_EQ(m.round, -1);
    EXPECT_EQ(m.shoeCardsRemaining(), -1);
    EXPECT_EQ(m.activeSeatNumber, -1);
    EXPECT_EQ(m.activeHandNumber, -1);
    EXPECT_EQ(m.playerBet, -1);
    EXPECT_EQ(m.timeRemainingToAct, 0);
    EXPECT_EQ(m.pendingBet, 0);
    EXPECT_FALSE(m.pendingButton);
    EXPECT_TRUE(m.enableSignals);
    EXPECT_FALSE(m.isPolling());
    EXPECT_FALSE(m.atTable());
    // Without a spec.
    EXPECT_EQ(m.currency(), "CHIPS");
    EXPECT_EQ(m.currentThemeId(), 0u);
    EXPECT_FALSE(m.isAtBlackjackTable());
    EXPECT_FALSE(m.isInTournament());
    EXPECT_EQ(m.specTheme(), "");
    // rules() can be read before a spec is set, so callers need no check of their own for a
    // missing one.
    EXPECT_EQ(m.rules().minBet, 5) << "readers of the numbers get the defaults";
    EXPECT_EQ(m.rules().numberOfDecks, 6);
}

TEST_F(TableModelTest, the_derived_values_follow_the_spec_the_table_id_and_the_state) {
    // The id 9999 is what makes this the tutorial table; the same kind of spec with id 4 below is
    // not one.
    model().spec = spec(9999, true);
    EXPECT_TRUE(model().isTutorialTable());
    EXPECT_TRUE(model().isInTournament());
    EXPECT_EQ(model().currentThemeId(), 7u);
    EXPECT_EQ(model().currency(), "TOURNAMENT_CHIPS");
    EXPECT_FALSE(model().isAtBlackjackTable()) << "no table id yet";
    // A spec alone doesn't put the player at a blackjack table. The answer turns true when the
    // table id is set as well.
    model().id = 55;
    EXPECT_TRUE(model().isAtBlackjackTable());
    EXPECT_EQ(model().tableId(), 55);
    model().spec = spec(4);
    EXPECT_FALSE(model().isTutorialTable());
    model().setState(std::string("BET"));
    EXPECT_TRUE(model().atTable());
    // Leaving clears the state, which is why the log shows a change to null and atTable() turns
    // false.
    model().leftTable();
    EXPECT_FALSE(model().atTable());
    EXPECT_EQ(bed.take(), (Lines{"onStateChange BET", "onStateChange null"}));

    seatPlayer();
    // tablePlayer() goes by the local player's seat number, so the seat must be filled and the
    // number set before it can find user 42.
    bed.player->setSeatNumber(1);
    ASSERT_TRUE(model().tablePlayer());
    EXPECT_EQ(model().tablePlayer()->userId(), "42");
}

TEST_F(TableModelTest, a_card_fills_a_players_face_down_card_but_is_appended_to_the_dealers) {
    seatPlayer({{"Xx", "Xx"}});
    model().getDealer()->getHand(0)->cards = {"Xx"};
    const auto done = std::make_shared<CompletionSignal>();

    // Face-down cards are filled from the end of the hand: with {"Xx", "Xx"} the 7h lands at index
    // 1, the later 9c at index 0, and the 2d, finding no "Xx" left, is appended.
    model().addCard(1, 0, "7h", false, false, done);
    EXPECT_EQ(model().getSeat(1)->getHand(0)->cards, (std::vector<std::string>{"Xx", "7h"}));
    // The dealer's "Xx" stays where it is and the new card goes behind it, so the signal is
    // onAddCard and not onReplaceCard.
    model().addCard(0, 0, "7h", true, true, done);
    EXPECT_EQ(model().getDealer()->getHand(0)->cards, (std::vector<std::string>{"Xx", "7h"}));
    model().addCard(1, 0, "9c", false);
    model().addCard(1, 0, "2d", false);
    EXPECT_EQ(model().getSeat(1)->getHand(0)->cards, (std::vector<std::string>{"9c", "7h", "2d"}));
    // The last field of a line is the completion signal: "c" when the caller passed one, "null"
    // when it was left out.
    EXPECT_EQ(bed.take(), (Lines{"onReplaceCard 1,0,1,7h,c", "onAddCard 0,0,7h,true,true,c", "onReplaceCard 1,0,0,9c,null",
                                 "onAddCard 1,0,2d,false,false,null"}));
}

TEST_F(TableModelTest, a_bet_keeps_what_it_adds_and_a_double_down_is_marked) {
    seatPlayer();
    // A fresh hand has no bet to subtract, so the whole 10 counts as added.
    model().setBet(1, 0, 10);
    const auto hand = model().getSeat(1)->getHand(0);
    EXPECT_EQ(hand->doubleBet, 10) << "on a fresh hand";
    // doubleBet holds the difference and not the total: 20 - 10 = 10, while bet becomes 20.
    model().setBet(1, 0, 20);
    EXPECT_EQ(hand->doubleBet, 10);
    EXPECT_EQ(hand->bet, 20);
    model().doubleDown(1, 0);
    EXPECT_EQ(hand->doubledDown, 1);
    model().setHandValues(1, 0, {16});
    EXPECT_EQ(hand->handValues, std::vector<int32_t>{16});
    EXPECT_EQ(bed.take(), (Lines{"onBetChange 1,0", "onBetChange 1,0", "onDoubleDown 1,0,null", "onHandValueChange 1,0"}));
}

TEST_F(TableModelTest, a_split_moves_the_second_card_then_sets_the_values_of_both_hands) {
    seatPlayer();
    const auto done = std::make_shared<CompletionSignal>();
    // The third argument is the number of the new hand. Hand 0 keeps "8s", "8d" becomes the first
    // card of hand 1, and the two value lists belong to hand 0 and hand 1 in that order.
    model().splitHand(1, 0, 1, {8}, {8}, done);
    const auto s = model().getSeat(1);
    EXPECT_EQ(s->getHand(0)->cards, std::vector<std::string>{"8s"});
    EXPECT_EQ(s->getHand(1)->cards, std::vector<std::string>{"8d"});
    EXPECT_TRUE(s->getHand(0)->hasSplit && s->getHand(1)->hasSplit);
    EXPECT_EQ(s->getHand(1)->handValues, std::vector<int32_t>{8});
    EXPECT_EQ(bed.take(), (Lines{"onSplitCards 1,0,1,c", "onHandValueChange 1,0", "onHandValueChange 1,1"}));

    model().removeSeat(1);
    // Three cards can't be split. The split signal is still raised and hand 0 still gets its
    // values, but hand 1 never comes into being, so the {8} meant for it has nowhere to go.
    seatPlayer({{"8s", "8d", "2c"}});
    model().splitHand(1, 0, 1, {18}, {8});
    EXPECT_EQ(model().getSeat(1)->getHand(0)->cards.size(), 3u) << "not split";
    EXPECT_EQ(model().getSeat(1)->getHand(0)->handValues, std::vector<int32_t>{18});
    EXPECT_EQ(bed.take(), (Lines{"onSplitCards 1,0,1,null", "onHandValueChange 1,0"})) << "the new hand's values ignored";
}

TEST_F(TableModelTest, clearing_the_table_clears_every_seat_and_marks_the_active_seat) {
    // Two hands, as after a split, show that clearing brings the seat back to one empty hand.
    seatPlayer({{"8s"}, {"8d"}});
    model().getSeat(1)->getHand(0)->bet = 10;
    model().clearTable();
    // -4 is the mark of a cleared table. A new model has -1 here and a reset one -3, so code that
    // compares with a single negative number misses the others.
    EXPECT_EQ(model().activeSeatNumber, -4);
    EXPECT_EQ(model().activeHandNumber, -1);
    EXPECT_EQ(model().handCount(1), 1);
    EXPECT_TRUE(model().getSeat(1)->getHand(0)->cards.empty());
    // A hand without a bet holds NaN, which is not equal even to itself, so isnan is needed;
    // comparing the bet with any number would fail.
    EXPECT_TRUE(std::isnan(model().getSeat(1)->getHand(0)->bet));
    EXPECT_EQ(bed.take(), Lines{"onClearTable null"});
}

TEST_F(TableModelTest, enabled_buttons_are_a_list_the_holder_keeps_after_its_hand_is_gone) {
    seatPlayer();
    model().setEnabledButtons(1, 0, {"HIT", "STAND"});
    const auto kept = model().getEnabledButtons(1, 0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, (std::vector<std::string>{"HIT", "STAND"}));
    // Seat 1 exists but has no hand 2, and seat 5 is empty: neither call stores a list or raises a
    // signal.
    model().setEnabledButtons(1, 2, {"HIT"});
    model().setEnabledButtons(5, 0, {"HIT"});
    EXPECT_EQ(model().getEnabledButtons(5, 0), nullptr);
    EXPECT_EQ(bed.take(), Lines{"onEnabledButtonsChanged 1,0"}) << "only for a seat and hand that exist";

    // The list itself is emptied and not replaced, so a holder sees the change through its own
    // pointer. No signal tells it so.
    model().clearEnabledButtons();
    EXPECT_TRUE(kept->empty()) << "emptied in place";
    EXPECT_EQ(model().getEnabledButtons(1, 0), kept);
    EXPECT_TRUE(bed.take().empty());

    model().setEnabledButtons(1, 0, {"DOUBLE_DOWN"});
    const auto held = model().getEnabledButtons(1, 0);
    // Removing the seat and resetting the game both drop the model's hold on the hand, but neither
    // empties the list. The shared pointer keeps it alive with its last contents.
    model().removeSeat(1);
    model().resetGame();
    EXPECT_EQ(*held, std::vector<std::string>{"DOUBLE_DOWN"}) << "still valid after the hand is gone";
}

TEST_F(TableModelTest, seat_values_are_stored_and_announced_and_places_only_at_a_tournament_table) {
    seatPlayer();
    model().setChips(1, 500);
    EXPECT_TRUE(bed.console->has("DEBUG SeatNumber 1 $500"));
    EXPECT_EQ(model().getSeat(1)->chips, 500);
    model().setXp(1, 30);
    EXPECT_EQ(model().getSeat(1)->xp, 30u);
    // Without a tournament spec the place is neither stored nor announced, so the log below has a
    // single onPlaceChange, from the second call.
    model().setPlace(1, 2);
    EXPECT_EQ(model().getSeat(1)->place, 0) << "not a tournament table";
    model().spec = spec(4, true);
    model().setPlace(1, 2);
    EXPECT_EQ(model().getSeat(1)->place, 2);
    // Seat 3 is empty, so this adds no onChipsChange line.
    model().setChips(3, 10);
    EXPECT_EQ(bed.take(), (Lines{"onChipsChange 1,500", "onXpChange 1,30", "onPlaceChange 1,2"}));
}

TEST_F(TableModelTest, seats_are_removed_in_slot_order_and_the_dealer_returns_without_a_signal) {
    seatPlayer();
    bed.model->addSeat(seat(3, {{}}, "43"));
    EXPECT_EQ(bed.take(), Lines{"onAddSeat 3"});
    model().removeSeat(3);
    EXPECT_TRUE(bed.console->has("DEBUG Removed seat 3"));
    model().removeSeat(3);
    // 8 is one past the last slot and is ignored just as an empty slot is.
    model().removeSeat(8);
    EXPECT_EQ(bed.take(), Lines{"onRemoveSeat 3"}) << "an empty slot changes nothing";
    // The dealer's slot is emptied too, which brings the seat count to 0. Looking up player "0"
    // works again after addDealer().
    model().removeAllSeats();
    EXPECT_EQ(bed.take(), (Lines{"onRemoveSeat 0", "onRemoveSeat 1"}));
    EXPECT_EQ(model().seatCount(), 0);
    model().addDealer();
    EXPECT_EQ(model().getSeatForPlayerId("0"), 0);
    bed.model->addSeat(seat(2, {{}}, "44"));
    // The same user sits in two slots, to show that removal by player id goes on after the first
    // match.
    bed.model->addSeat(seat(4, {{}}, "44"));
    bed.take();
    model().removeSeatByPlayerId("44");
    EXPECT_EQ(bed.take(), (Lines{"onRemoveSeat 2", "onRemoveSeat 4"}));
}

TEST_F(TableModelTest, every_event_raises_its_signal_with_its_arguments_in_order) {
    const auto c = std::make_shared<CompletionSignal>();
    TableModel& m = model();
    struct Row {
        std::function<void()> call;
        std::string line;
    };
    // No player is seated here, so these events need seat and hand numbers within range but no
    // filled seat. resolveInsurance announces its first two arguments in reverse order, insurance
    // chooses one of two signals by its flag and leaves out the amount when declined, and an
    // absent signature text in winChips is logged as null.
    const std::vector<Row> rows = {
        {[&] { m.resolveInsurance(1, 0, 100); }, "onResolveInsurance 0,1,100,null"},
        {[&] { m.insurance(1, 50, true); }, "onTakeInsurance 1,50,true"},
        {[&] { m.insurance(1, 0, false); }, "onDeclineInsurance 1"},
        {[&] { m.winChips(1, 0, 40, std::string("sig")); }, "onWinChips 1,0,40,sig"},
        {[&] { m.winChips(1, 0, 40, std::nullopt); }, "onWinChips 1,0,40,null"},
        {[&] { m.dealerTipped(2, 5); }, "onTippedDealer 2,5"},
        {[&] { m.dealerBlackjack(c); }, "onDealerBlackjack c"},
        {[&] { m.dealerCheckCard(c); }, "onDealerCheckCard c"},
        {[&] { m.dealerReveal(c); }, "onDealerReveal c"},
        {[&] { m.shuffle(c); }, "onShuffling c"},
        {[&] { m.displayResults(); }, "onDisplayResults"},
        {[&] { m.playerBlackjack(1, 0, c); }, "onPlayerBlackjack 1,0,c"},
        {[&] { m.playerBust(1, 1, c); }, "onPlayerBust 1,1,c"},
        {[&] { m.loseChips(1, 0, c); }, "onPlayerLoseChips 1,0,c"},
        {[&] { m.showTurnIndicator(2, 0, c); }, "onShowTurnIndicator 2,0,c"},
        {[&] { m.hideTurnIndicator(2, 0); }, "onHideTurnIndicator 2,0,null"},
        {[&] { m.playerHit(1, 0, c); }, "onPlayerHit 1,0,c"},
        {[&] { m.handLost(1, 0, c); }, "onHandLost 1,0,c"},
        {[&] { m.playerPush(1, 0, c); }, "onPlayerPush 1,0,c"},
        {[&] { m.playerStand(1, 0, c); }, "onPlayerStand 1,0,c"},
        {[&] { m.playerTurn(1, 3, c); }, "onPlayerTurn 1,3,c"},
        {[&] { m.playerWin(7, 0, c); }, "onPlayerWin 7,0,c"},
        {[&] { m.setShoeCardsRemaining(-1); }, "onShoeChange -1"},
    };
    for (const Row& row : rows) {
        row.call();
        // Comparing the whole log and not searching it also catches a call that raises a second
        // signal.
        EXPECT_EQ(bed.take(), Lines{row.line}) << row.line;
    }
    m.setShoeCardsRemaining(300);
    m.setShoeCardsRemaining(300);
    EXPECT_EQ(bed.take(), (Lines{"onShoeChange 300", "onShoeChange 300"})) << "also when unchanged";
}

TEST_F(TableModelTest, numbers_outside_the_table_and_missing_hands_change_nothing_and_raise_nothing) {
    seatPlayer();
    TableModel& m = model();
    // The pairs cover each way to miss: seats 8 and -1 lie outside the slots, hands 4 and -1
    // outside a seat's hands, hand 2 is in range but absent, and seat 5 is in range but empty.
    for (const auto& [s, h] : std::vector<std::pair<int32_t, int32_t>>{{8, 0}, {-1, 0}, {1, 4}, {1, -1}, {1, 2}, {5, 0}}) {
        m.addCard(s, h, "7h", false);
        m.setBet(s, h, 10);
        m.setHandValues(s, h, {10});
        m.doubleDown(s, h);
        m.splitHand(s, h, 1, {8}, {8});
        m.setEnabledButtons(s, h, {"HIT"});
        // The calls below take only a seat number. Seat 1 is filled, so they would succeed there
        // and spoil the check for an empty log.
        if (s == 1) continue;
        m.setChips(s, 1);
        m.setXp(s, 1);
        m.surrender(s);
    }
    // The hand has two cards, so 0 and 1 are the valid positions; 2 is the first one past the end.
    m.replaceCard(1, 0, 2, "7h");
    m.replaceCard(1, 0, -1, "7h");
    // Hand 0 could be split, but 4 is no valid number for the new hand. The check at the end shows
    // that no card was taken out before the call gave up.
    m.splitHand(1, 0, 4, {8}, {8});
    m.playerWin(8, 0);
    m.playerWin(1, 4);
    m.resolveInsurance(-1, 0, 10);
    m.insurance(9, 10, false);
    EXPECT_TRUE(bed.take().empty());
    EXPECT_EQ(m.getSeat(1)->getHand(0)->cards, (std::vector<std::string>{"8s", "8d"}));
}

TEST_F(TableModelTest, the_time_to_act_holds_back_a_second_and_is_announced_on_the_next_frame) {
    // The deadline is in server time, so the test starts from the server's idea of now and not
    // from the client clock.
    const double serverNow = bed.fx.processManager->clientToServerTime(bed.fx.processManager->clientTime());
    // 11000 ms ahead is 11 seconds; less the one held back, 10 are stored at once. The signal
    // waits for the next frame.
    model().startTimeRemainingToAct(Date{serverNow + 11000});
    EXPECT_EQ(model().timeRemainingToAct, 10);
    EXPECT_TRUE(bed.console->has("DEBUG Time remaining to act: 10"));
    EXPECT_TRUE(bed.take().empty()) << "not at once";
    bed.frame();
    EXPECT_EQ(bed.take(), Lines{"onTimeRemainingChange 10"});
}

TEST_F(TableModelTest, the_watchdog_runs_for_the_current_action_and_resets_the_table_when_it_expires) {
    model().initGame(nullptr);
    model().initGame(nullptr);
    // Two listeners on the same signal would handle each action change twice, so initGame must be
    // repeatable.
    EXPECT_EQ(bed.actions->onSetCurrentActionSignal().numListeners(), 1u) << "a second initGame adds none";
    EXPECT_EQ(bed.actions->onDoneCurrentActionSignal().numListeners(), 1u);
    EXPECT_EQ(bed.actions->baseActionCommandId, "DefaultTableAction");

    // The action's own time sets the limit: at 7999 of 8000 ms the watchdog is still running, and
    // finishing the action stops it.
    bed.actions->setCurrentAction(std::make_shared<TimedAction>(8000));
    bed.wait(7999);
    EXPECT_TRUE(model().watchdogRunning());
    bed.actions->doneCurrentAction();
    EXPECT_FALSE(model().watchdogRunning());
    bed.wait(5000);
    EXPECT_TRUE(bed.take().empty());

    bed.actions->setCurrentAction(std::make_shared<TimedAction>(30000, "EndOfRoundAction"));
    bed.wait(29999);
    EXPECT_TRUE(bed.take().empty());
    bed.wait(1);
    EXPECT_EQ(bed.take(), Lines{"reset"});
    // The expired action is still the current one here, so its text can be read for the
    // comparison.
    EXPECT_TRUE(bed.console->has("ERROR Action time out: " + bed.actions->currentAction()->toString()));
    EXPECT_FALSE(model().watchdogRunning());

    // Setting no action starts the watchdog as well, with 8000 ms, and the error line then ends
    // after the colon.
    bed.actions->setCurrentAction(nullptr);
    bed.wait(7999);
    EXPECT_TRUE(bed.take().empty());
    bed.wait(1);
    EXPECT_EQ(bed.take(), Lines{"reset"}) << "8000 ms with no current action";
    EXPECT_TRUE(bed.console->has("ERROR Action time out: "));

    bed.actions->setCurrentAction(std::make_shared<TimedAction>(8000));
    // Stops the watchdog while its action stays current, so 9000 ms pass without a reset.
    model().clearActionAnimationTimer();
    bed.wait(9000);
    EXPECT_TRUE(bed.take().empty());
}

TEST_F(TableModelTest, without_signals_nothing_is_raised_polled_or_reset) {
    seatPlayer();
    model().initGame(nullptr);
    model().startTableUpdate();
    // Turned off only after the listeners and the poll are in place, so the silence below comes
    // from the flag and not from parts that were never started.
    model().enableSignals = false;
    model().setBet(1, 0, 10);
    model().setChips(1, 10);
    model().playerWin(1, 0);
    model().setState(std::string("BET"));
    model().startTimeRemainingToAct(Date{0});
    // Two frames of a full second would otherwise be enough to announce the time and to send
    // polls.
    bed.frame(1.0);
    bed.frame(1.0);
    bed.actions->setCurrentAction(std::make_shared<TimedAction>(100));
    bed.wait(100);
    EXPECT_TRUE(bed.take().empty());
    EXPECT_EQ(model().getSeat(1)->getHand(0)->bet, 10) << "the data still changes";
    EXPECT_TRUE(bed.console->mentions("ERROR Action time out: TimedAction")) << "an expired watchdog only logs";
}

TEST_F(TableModelTest, the_poll_ticks_once_a_second_of_frame_time_and_stopping_it_cancels_a_poll_in_flight) {
    model().startTableUpdate();
    EXPECT_TRUE(bed.console->has("DEBUG Start polling table."));
    EXPECT_TRUE(model().isPolling());
    // removeByName succeeds only if the process is registered under that name. It also takes the
    // process off the clock, which is why polling is started again right after.
    EXPECT_TRUE(bed.fx.processManager->removeByName(TableModel::UPDATE_NAME)) << "on the main clock by its name";
    model().startTableUpdate();
    bed.frame(0.6);
    // The 0.6 s counted so far are dropped. The next 0.6 s stay below one second, and the 0.4 s
    // after that complete it: 0.6 + 0.4 = 1.0 gives one poll.
    model().startTableUpdate();
    bed.frame(0.6);
    EXPECT_TRUE(bed.take().empty()) << "starting again restarts the count";
    bed.frame(0.4);
    EXPECT_EQ(bed.take(), Lines{"poll"});
    EXPECT_TRUE(bed.poll->supressLog());
    // 2.5 s hold two full seconds, yet one frame sends one poll and doesn't catch up.
    bed.frame(2.5);
    EXPECT_EQ(bed.take(), Lines{"poll"}) << "at most once a frame";
    model().stopTableUpdate();
    EXPECT_TRUE(bed.console->has("DEBUG Stop polling table."));
    EXPECT_FALSE(model().isPolling());
    // A full second after the stop brings no further poll; the log holds just the cancel.
    bed.frame(1.0);
    EXPECT_EQ(bed.take(), Lines{"cancelPoll"});
}

TEST_F(TableModelTest, a_reset_forgets_the_table_in_order_and_leaves_slot_zero_without_a_player) {
    seatPlayer();
    // Every value checked after the reset is first moved away from its default, so a field the
    // reset forgets would show.
    model().id = 55;
    model().spec = spec(4);
    model().revision = 9;
    model().round = 3;
    model().setShoeCardsRemaining(200);
    model().activeSeatNumber = 1;
    model().pendingBet = 20;
    model().pendingButton = "HIT";
    model().timeRemainingToAct = 4;
    model().setState(std::string("PLAY"));
    model().initGame(nullptr);
    model().startTableUpdate();
    // One action waits in the queue and another is current, so the reset has to empty the queue as
    // well as stop the watchdog.
    bed.actions->queueAction(std::make_shared<TimedAction>(8000), 1);
    bed.actions->setCurrentAction(std::make_shared<TimedAction>(8000));
    bed.take();

    model().resetGame();
    // The state is cleared first, then the poll is cancelled, and IDLE comes last, when the
    // table's data is gone. The cancel comes even though no frame has ticked a poll yet.
    EXPECT_EQ(bed.take(), (Lines{"onStateChange null", "cancelPoll", "onStateChange IDLE"}));
    EXPECT_TRUE(bed.console->has("DEBUG Reset table."));
    EXPECT_EQ(model().id, 0);
    EXPECT_EQ(model().spec, nullptr);
    EXPECT_EQ(model().revision, -1);
    EXPECT_EQ(model().state(), std::optional<std::string>("IDLE"));
    EXPECT_EQ(bed.actions->baseActionCommandId, "DefaultAction");
    EXPECT_FALSE(bed.actions->hasNextAction());
    EXPECT_FALSE(model().watchdogRunning());
    EXPECT_FALSE(model().isPolling());
    EXPECT_EQ(model().round, -1);
    EXPECT_EQ(model().shoeCardsRemaining(), -1);
    EXPECT_EQ(model().activeSeatNumber, -3);
    EXPECT_EQ(model().activeHandNumber, -1);
    EXPECT_EQ(model().playerBet, -1);
    EXPECT_EQ(model().timeRemainingToAct, 0);
    EXPECT_EQ(model().pendingBet, 0);
    EXPECT_FALSE(model().pendingButton);
    EXPECT_EQ(model().seatCount(), 1);
    ASSERT_TRUE(model().getSeat(0));
    // The seat in slot 0 remains but has neither player nor hands, so it counts as a seat while a
    // lookup of player "0" finds nothing. Code that runs after a reset must allow for both being
    // absent.
    EXPECT_FALSE(model().getSeat(0)->player);
    EXPECT_FALSE(model().getSeat(0)->hands);
    EXPECT_EQ(model().getSeatForPlayerId("0"), std::nullopt) << "unlike a new model";
    // 10000 ms is longer than the 8000 ms limit, so a watchdog left running would have logged a
    // reset by now.
    bed.wait(10000);
    EXPECT_TRUE(bed.take().empty()) << "the watchdog the base reset started is stopped too";
}
