// The table screen's answers to the table model's changes: cards, hand values, insurance and
// the hand events, each with the completion it releases.

#include "tables/mediator/BlackjackTableMediator.h"

#include <gtest/gtest.h>

#include "src/tables/support/TableScreenBed.h"
#include "tables/model/TableModel.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Drives an open table screen mostly by dispatching the table model's signals directly, then reads
// back both what the mediator recorded (seatHand, seatResult, seatWinnings) and what the view
// shows (cardName, shownResult, meterColor). Records change during the dispatch itself, while
// flying or turning cards need run() to reach their end, so checks before and after run() test
// different things. A Probe handed over as a signal's completion counts how often it is released.
// Seat 0 is the dealer, and every test starts from a BET table whose one player hand has no cards.
const char* kEmptyPlayer = R"([{"_type": "x.HandData", "cards": [], "bet": 10}])";

class BlackjackTableMediatorCardsTest : public TableScreenBed {
protected:
    // At a table in its betting state, nothing dealt yet, the first reset done.
    void seated() {
        seatedAndOpen(snapshotJson("[]", kEmptyPlayer, "BET"));
        // ASSERT_ macros return from the function they stand in, so a helper that uses one has to
        // return void.
        ASSERT_TRUE(mediator);
        tables.take();
    }
    // Without a probe the completion's place is filled with a null value, so the signal still
    // carries its six values in the same order.
    void addCard(int s, int h, const char* card, bool hasSplit = false, const Probe* probe = nullptr) {
        tables.model->onAddCard.dispatch(
            {Value(s), Value(h), Value(card), Value(hasSplit), Value(false), probe ? probe->value() : Value::null()});
    }
    void handEvent(BaseSignal& signal, int s, int h, const Probe& probe) {
        signal.dispatch({Value(s), Value(h), probe.value()});
    }
};

TEST_F(BlackjackTableMediatorCardsTest, a_dealt_card_is_recorded_and_releases_its_completion_once_the_deal_ends) {
    seated();
    Probe probe;
    addCard(1, 0, "Ah", false, &probe);
    EXPECT_EQ(mediator->seatHand(1, 0), (std::vector<std::string>{"Ah"}));
    // The card is recorded at once, but its completion is held and counted as pending until the
    // deal's animation has run.
    EXPECT_EQ(probe.released(), 0);
    EXPECT_EQ(mediator->pendingCount(), 1u);
    run(1.0);
    EXPECT_EQ(probe.released(), 1);
    EXPECT_EQ(mediator->pendingCount(), 0u);
    EXPECT_EQ(cardName(1, 0, 0), "Ah");
    // Another hand event with the same completion, already released, finds nothing pending.
    tables.model->onPlayerStand.dispatch({Value(1), Value(0), probe.value()});
    EXPECT_EQ(probe.released(), 2);
}

// A card is recorded as "Xx" only when all of these hold: fewer than three decks, a seat that is
// neither the dealer's nor the player's, no split, and fewer than two cards already in the hand.
// Each later row breaks one of these conditions and expects "Ah".
TEST_F(BlackjackTableMediatorCardsTest, other_players_first_two_cards_stay_face_down_at_a_table_of_fewer_than_three_decks) {
    struct Row {
        int decks;
        int seat;
        int playerSeat;
        int recordedBefore;
        bool hasSplit;
        const char* recorded;
    };
    const Row rows[] = {
        {1, 1, 3, 0, false, "Xx"},  // another player's first card
        {2, 1, 3, 1, false, "Xx"},  // and second
        {2, 1, 3, 2, false, "Ah"},  // a third shows
        {3, 1, 3, 0, false, "Ah"},  // a shoe of three decks shows everything
        {1, 1, 3, 0, true, "Ah"},   // a split hand shows
        {1, 1, 1, 0, false, "Ah"},  // the player's own seat shows
        {1, 0, 1, 0, false, "Ah"},  // the dealer's seat shows
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "decks " << row.decks << " seat " << row.seat << " before " << row.recordedBefore);
        decks = row.decks;
        seated();
        // The screen holds seats 0 and 1 only, so seat 1 is made another player's by renumbering
        // the player to 3 instead of dealing to a further seat.
        tables.player->setSeatNumber(row.playerSeat);
        // No time runs between these deals, so the rule has to count recorded cards, not landed
        // ones. With recordedBefore 2 the "Ah" is the third card and shows.
        for (int i = 0; i < row.recordedBefore; ++i) addCard(row.seat, 0, "2c");
        Probe probe;
        addCard(row.seat, 0, "Ah", row.hasSplit, &probe);
        EXPECT_EQ(mediator->seatHand(row.seat, 0).back(), row.recorded);
        run(1.0);
        EXPECT_EQ(probe.released(), 1);
        // The next row opens a table of its own, so this one is taken down and its frame ended
        // first.
        view->removeFromParent();
        view->dispose();
        endOfFrame();
    }
}

TEST_F(BlackjackTableMediatorCardsTest, a_replace_turns_a_new_code_and_releases_the_same_code_at_once) {
    seated();
    tables.player->setSeatNumber(3);
    decks = 1;
    addCard(0, 0, "Xx");
    addCard(0, 0, "9c");
    run(1.0);
    Probe same;
    // The values are seat, hand, card index, new code and completion. Index 1 already holds "9c",
    // so there is nothing to turn and no time has to run before the release.
    tables.model->onReplaceCard.dispatch({Value(0), Value(0), Value(1), Value("9c"), same.value()});
    EXPECT_EQ(same.released(), 1);
    Probe turned;
    // Index 0 holds "Xx", so this is a real turn: the record changes to "Kd" at once and the
    // completion waits for the animation.
    tables.model->onReplaceCard.dispatch({Value(0), Value(0), Value(0), Value("Kd"), turned.value()});
    EXPECT_EQ(mediator->seatHand(0, 0), (std::vector<std::string>{"Kd", "9c"}));
    EXPECT_EQ(turned.released(), 0);
    run(2.0);
    EXPECT_EQ(turned.released(), 1);
    EXPECT_EQ(cardName(0, 0, 0), "Kd");
    // An index past the recorded cards turns nothing and releases at once.
    Probe past;
    tables.model->onReplaceCard.dispatch({Value(0), Value(0), Value(2), Value("Ah"), past.value()});
    EXPECT_EQ(past.released(), 1);
    EXPECT_EQ(mediator->seatHand(0, 0).size(), 2u);
}

// The signal gives the seat, the hand split and the hand that receives the card. The records go
// from {"8s", "8d"} to {"8s"} and {"8d"} during the dispatch; only the completion waits for the
// card's move.
TEST_F(BlackjackTableMediatorCardsTest, a_split_moves_the_last_card_to_the_new_hand_and_releases_at_its_end) {
    seated();
    addCard(1, 0, "8s");
    addCard(1, 0, "8d");
    run(1.0);
    Probe probe;
    tables.model->onSplitCards.dispatch({Value(1), Value(0), Value(1), probe.value()});
    EXPECT_EQ(mediator->seatHand(1, 0), (std::vector<std::string>{"8s"}));
    EXPECT_EQ(mediator->seatHand(1, 1), (std::vector<std::string>{"8d"}));
    EXPECT_EQ(probe.released(), 0);
    run(1.0);
    EXPECT_EQ(probe.released(), 1);
    EXPECT_EQ(cardsShown(1, 0), 1);
    EXPECT_EQ(cardsShown(1, 1), 1);
}

TEST_F(BlackjackTableMediatorCardsTest, the_meter_shows_the_highest_value_and_a_dealer_above_21_busts_at_once) {
    seated();
    struct Row {
        int seat;
        std::vector<int32_t> values;
        const char* line;
        const char* result;
    };
    // The rows run in order on one table. Seat 1 reaches 22 and keeps "None", as a player's bust
    // comes from its own event, while the dealer passes 21 unharmed and busts at 22. An empty list
    // counts as 0.
    const Row rows[] = {
        {1, {7, 17}, "onHandValueChange(1, 7,17) -> 17", "None"},
        {1, {12, 22}, "onHandValueChange(1, 12,22) -> 22", "None"},
        {1, {}, "onHandValueChange(1, ) -> 0", "None"},
        {0, {21}, "onHandValueChange(0, 21) -> 21", "None"},
        {0, {22}, "onHandValueChange(0, 22) -> 22", "Bust"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        tables.model->setHandValues(row.seat, 0, row.values);
        const Lines lines = debug();
        EXPECT_EQ(lines.back(), row.line);
        EXPECT_EQ(mediator->seatResult(row.seat, 0), row.result);
    }
    EXPECT_EQ(shownResult(0, 0), "BUST");
    EXPECT_EQ(shownResult(1, 0), "");
}

// A bust puts its text on the hand at once, while a win, loss or push is only recorded and shows
// no text yet.
TEST_F(BlackjackTableMediatorCardsTest, hand_events_record_their_results_and_release_at_once) {
    seated();
    auto& m = *tables.model;
    struct Row {
        BaseSignal* signal;
        int hand;
        const char* result;
        const char* shown;
    };
    // The order of the rows matters, since they share one table. Push overwrites the Win on hand
    // 0, and the hit, stand and turn events expect the "Lose" that onHandLost left on hand 1,
    // which proves that they leave a result alone.
    const Row rows[] = {
        {&m.onPlayerWin, 0, "Win", ""},   {&m.onHandLost, 1, "Lose", ""}, {&m.onPlayerBust, 2, "Bust", "BUST"},
        {&m.onPlayerPush, 0, "Push", ""}, {&m.onPlayerHit, 1, "Lose", ""}, {&m.onPlayerStand, 1, "Lose", ""},
        {&m.onPlayerTurn, 1, "Lose", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.result);
        Probe probe;
        handEvent(*row.signal, 1, row.hand, probe);
        EXPECT_EQ(probe.released(), 1);
        EXPECT_EQ(mediator->seatResult(1, row.hand), row.result);
        EXPECT_EQ(shownResult(1, row.hand), row.shown);
    }
    Probe insurance;
    // Here the hand comes before the seat, the reverse of the other hand events: this is hand 2 of
    // seat 1, whose earlier "Bust" is replaced.
    m.onResolveInsurance.dispatch({Value(2), Value(1), Value(25), insurance.value()});
    EXPECT_EQ(insurance.released(), 1);
    EXPECT_EQ(mediator->seatResult(1, 2), "InsurancePayOut");
    EXPECT_EQ(mediator->seatWinnings(1, 2), 25);
    m.onWinChips.dispatch({Value(1), Value(0), Value(40), Value("signed")});
    EXPECT_EQ(mediator->seatWinnings(1, 0), 40);
}

TEST_F(BlackjackTableMediatorCardsTest, changes_for_seats_and_hands_off_the_screen_leave_everything_and_still_release) {
    seated();
    auto& m = *tables.model;
    // Two seats past the last, a hand past the third, and a negative seat: each index is out of
    // range in its own way.
    const std::pair<int, int> places[] = {{2, 0}, {7, 1}, {1, 3}, {-1, 0}};
    for (const auto& [s, h] : places) {
        SCOPED_TRACE(::testing::Message() << s << "," << h);
        Probe card, win, replace;
        addCard(s, h, "Ah", false, &card);
        handEvent(m.onPlayerWin, s, h, win);
        m.onReplaceCard.dispatch({Value(s), Value(h), Value(0), Value("Kd"), replace.value()});
        // No run() comes before these checks, so a completion must be released even though no card
        // will fly to release it later.
        EXPECT_EQ(card.released(), 1);
        EXPECT_EQ(win.released(), 1);
        EXPECT_EQ(replace.released(), 1);
    }
    for (int s = 0; s < 2; ++s)
        for (int h = 0; h < 3; ++h) {
            EXPECT_TRUE(mediator->seatHand(s, h).empty());
            EXPECT_EQ(mediator->seatResult(s, h), "None");
            EXPECT_EQ(cardsShown(s, h), 0);
        }
    EXPECT_EQ(mediator->pendingCount(), 0u);
}

TEST_F(BlackjackTableMediatorCardsTest, a_natural_on_two_cards_colours_the_dealers_meter_red_and_one_on_a_split_hand_does_not) {
    seated();
    addCard(0, 0, "9c");
    addCard(1, 0, "Ah");
    addCard(1, 0, "Kd");
    run(1.0);
    // Read after the cards have landed, so that the later comparison sees only what the blackjack
    // event changed.
    const uint32_t before = meterColor(0, 0);
    Probe natural;
    handEvent(tables.model->onPlayerBlackjack, 1, 0, natural);
    EXPECT_EQ(natural.released(), 1);
    EXPECT_EQ(mediator->seatResult(1, 0), "Blackjack");
    EXPECT_EQ(meterColor(0, 0), 0xFF0000u);
    EXPECT_NE(before, 0xFF0000u);

    view->removeFromParent();
    view->dispose();
    endOfFrame();
    seated();
    addCard(0, 0, "9c");
    addCard(1, 0, "Ah");
    // Hand 1 also gets two cards, so the number of cards is not what sets this case apart from the
    // first; the seat now has a second hand.
    addCard(1, 1, "Kd");
    addCard(1, 1, "Qs");
    run(1.0);
    const uint32_t split = meterColor(0, 0);
    Probe later;
    handEvent(tables.model->onPlayerBlackjack, 1, 1, later);
    EXPECT_EQ(meterColor(0, 0), split);
}

TEST_F(BlackjackTableMediatorCardsTest, even_money_becomes_a_push_with_the_insurance_on_a_dealer_blackjack_and_is_dropped_otherwise) {
    seated();
    auto& m = *tables.model;
    // The hand's result text goes as even money is taken.
    addCard(1, 0, "Ah");
    run(1.0);
    view->displayResult(1, 0, "Lose");
    ASSERT_EQ(shownResult(1, 0), "LOSE");
    // The values are the seat, the amount and whether even money was taken. The 50 is kept until
    // the dealer's blackjack turns it into the hand's winnings.
    m.onTakeInsurance.dispatch({Value(1), Value(50), Value(true)});
    EXPECT_EQ(shownResult(1, 0), "");
    Probe dealer;
    m.onDealerBlackjack.dispatch({dealer.value()});
    EXPECT_EQ(dealer.released(), 1);
    EXPECT_EQ(mediator->seatResult(0, 0), "Blackjack");
    EXPECT_EQ(mediator->seatResult(1, 0), "Push");
    EXPECT_EQ(mediator->seatWinnings(1, 0), 50);

    // Taken, then the table is cleared: a later dealer blackjack pays nothing.
    m.onTakeInsurance.dispatch({Value(1), Value(30), Value(true)});
    m.onClearTable.dispatch({Value::null()});
    // Time for the clear to finish. The Push and the 50 from before must go as well as the waiting
    // 30, since the next checks expect "None" and 0.
    run(2.0);
    m.onDealerBlackjack.dispatch({Value::null()});
    EXPECT_EQ(mediator->seatResult(1, 0), "None");
    EXPECT_EQ(mediator->seatWinnings(1, 0), 0);
    // Insurance without even money waits for nothing.
    m.onTakeInsurance.dispatch({Value(1), Value(30), Value(false)});
    m.onDealerBlackjack.dispatch({Value::null()});
    EXPECT_EQ(mediator->seatResult(1, 0), "None");
}

TEST_F(BlackjackTableMediatorCardsTest, the_dealers_peek_takes_a_second_and_a_half_then_hides_the_players_insurance_marker) {
    seated();
    addCard(0, 0, "Ah");
    addCard(0, 0, "Xx");
    run(1.0);
    view->showInsurance(1);
    run(1.0);
    ASSERT_TRUE(seat(1)->insurance()->visible());
    Probe peek;
    tables.model->onDealerCheckCard.dispatch({peek.value()});
    // The peek lasts 1.5 seconds: at 1.4 it still holds its completion, at 1.6 it has let go.
    run(1.4);
    EXPECT_EQ(peek.released(), 0);
    run(0.2);
    EXPECT_EQ(peek.released(), 1);
    run(1.0);
    EXPECT_FALSE(seat(1)->insurance()->visible());
}

TEST_F(BlackjackTableMediatorCardsTest, the_dealers_reveal_clears_the_turn_indicators_of_split_hands) {
    seated();
    addCard(0, 0, "9c");
    addCard(1, 0, "8s");
    addCard(1, 1, "8d");
    run(1.0);
    Probe shown, reveal;
    handEvent(tables.model->onShowTurnIndicator, 1, 1, shown);
    run(1.0);
    EXPECT_EQ(shown.released(), 1);
    // Showing the indicator on hand 1 rescales both hands of the split. Without these two checks
    // the final comparison with 1 would also pass on hands that never changed.
    ASSERT_NE(hand(1, 0)->scaleX(), 1);
    ASSERT_NE(hand(1, 1)->scaleX(), 1);
    tables.model->onDealerReveal.dispatch({reveal.value()});
    // The completion is released during the dispatch, while the hands take further time to return
    // to full size.
    EXPECT_EQ(reveal.released(), 1);
    run(1.0);
    EXPECT_EQ(hand(1, 0)->scaleX(), 1);
    EXPECT_EQ(hand(1, 1)->scaleX(), 1);
}

// The total is 52 cards a deck, so six decks make 312, and 200 of 312 is 64.1, logged as 64%. A
// count of -1 is logged as 310.
TEST_F(BlackjackTableMediatorCardsTest, the_shoe_is_logged_with_its_share_left_except_at_a_continuous_shuffle_table) {
    seated();
    struct Row {
        int remaining;
        const char* line;
    };
    for (const Row& row : {Row{200, "shoeChange -> 6 deck shoe, 200 of 312, 64%"}, Row{-1, "shoeChange -> 6 deck shoe, 310 of 312, 99%"},
                           Row{312, "shoeChange -> 6 deck shoe, 312 of 312, 100%"}}) {
        tables.model->onShoeChange.dispatch({Value(row.remaining)});
        EXPECT_EQ(debug().back(), row.line);
    }
    view->removeFromParent();
    view->dispose();
    endOfFrame();
    // Both ends of the reshuffle percentage, 0 and 100, make a continuous shuffle table.
    for (int percent : {0, 100}) {
        reshufflePercent = percent;
        seated();
        EXPECT_TRUE(mediator->continuousShuffle());
        // Opening the table may log lines of its own, so the count is compared instead of
        // expecting an empty log.
        const std::size_t lines = debug().size();
        tables.model->onShoeChange.dispatch({Value(200)});
        EXPECT_EQ(debug().size(), lines);
        view->removeFromParent();
        view->dispose();
        endOfFrame();
    }
}

}  // namespace
