// The table screen's round results, the table clear with the shuffle banner, and resets that
// come while the table is busy.

#include "tables/mediator/BlackjackTableMediator.h"

#include <gtest/gtest.h>

#include "src/tables/support/TableScreenBed.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/SeatData.h"
#include "tables/model/TableModel.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Plays rounds to their end and checks three things: the texts and meter colour that
// displayResults() produces, the clear with its optional shuffle banner, and rebuilds from a
// snapshot. Hand events only record results; displayResults() then turns the records into what is
// shown, so the events must come first. A clear holds its completion until the discards, and a due
// banner, have finished. A reset drops whatever is still pending and builds the table again, and
// pumping resumes only if that rebuild completes.
const char* kEmptyPlayer = R"([{"_type": "x.HandData", "cards": [], "bet": 10}])";
const char* kDealt = R"([{"_type": "x.HandData", "cards": ["8s", "Kd"], "handValues": [18], "bet": 10}])";
// A marker in the colour column, not a colour to expect: it stands for whatever the meter had
// before displayResults().
constexpr uint32_t kUnchanged = 1;

class BlackjackTableMediatorResultsTest : public TableScreenBed {
protected:
    void seated() {
        seatedAndOpen(snapshotJson("[]", kEmptyPlayer, "BET"));
        ASSERT_TRUE(mediator);
        tables.take();
    }
    void addCard(int s, int h, const char* card, const Probe* probe = nullptr) {
        tables.model->onAddCard.dispatch(
            {Value(s), Value(h), Value(card), Value(false), Value(false), probe ? probe->value() : Value::null()});
    }
    void result(BaseSignal& signal, int s, int h) { signal.dispatch({Value(s), Value(h), Value::null()}); }
    // The table as a round ends: the dealer's two cards and one card on each hand given.
    void dealt(int hands) {
        addCard(0, 0, "9c");
        addCard(0, 0, "7d");
        for (int h = 0; h < hands; ++h) addCard(1, h, "Ts");
        // Lets every card land, so no deal is still in progress when the results are asked for.
        run(1.5);
    }
    // The tests that open several tables call this between them; ending the frame lets the old
    // screen go before the next one is seated.
    void close() {
        view->removeFromParent();
        view->dispose();
        endOfFrame();
    }
};

TEST_F(BlackjackTableMediatorResultsTest, the_dealers_meter_tells_who_beat_whom) {
    enum Dealer { Stands, Blackjack, Busts };
    struct Row {
        const char* name;
        Dealer dealer;
        // The table is built once, before any row seats the player, so a row names its signals as
        // member pointers that are resolved on the model later.
        std::vector<BaseSignal TableModelSignals::*> hands;
        uint32_t color;
    };
    using S = TableModelSignals;
    // Red when every hand won, green when none won or pushed, and no change for anything between.
    // A dealer who busts leaves the meter alone even though all hands won.
    const Row rows[] = {
        {"all won", Stands, {&S::onPlayerWin, &S::onPlayerWin}, 0xFF0000},
        {"no win, no push", Stands, {&S::onHandLost, &S::onPlayerBust}, 0x00CC00},
        {"a mix", Stands, {&S::onPlayerWin, &S::onHandLost}, kUnchanged},
        {"a push only", Stands, {&S::onPlayerPush}, kUnchanged},
        {"dealer blackjack", Blackjack, {&S::onHandLost}, 0x00CC00},
        {"dealer bust", Busts, {&S::onPlayerWin}, kUnchanged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        seated();
        dealt(static_cast<int>(row.hands.size()));
        auto& m = *tables.model;
        if (row.dealer == Blackjack) m.onDealerBlackjack.dispatch({Value::null()});
        // Any value above 21 records the dealer's bust. It is set before the hand events, as is
        // the blackjack, so the dealer's result stands when the results are shown.
        if (row.dealer == Busts) m.setHandValues(0, 0, {26});
        for (std::size_t h = 0; h < row.hands.size(); ++h) {
            BaseSignal& signal = m.*(row.hands[h]);
            result(signal, 1, static_cast<int>(h));
        }
        // Read after the dealer's and the hands' events, so the comparison isolates what
        // displayResults() does.
        const uint32_t before = meterColor(0, 0);
        m.displayResults();
        EXPECT_EQ(meterColor(0, 0), row.color == kUnchanged ? before : row.color);
        if (row.dealer == Blackjack) {
            EXPECT_EQ(shownResult(0, 0), "BLACKJACK");
        }
        close();
    }
}

TEST_F(BlackjackTableMediatorResultsTest, results_show_on_hands_with_cards_and_wins_show_their_amount) {
    seated();
    dealt(2);
    auto& m = *tables.model;
    result(m.onPlayerWin, 1, 0);
    m.onWinChips.dispatch({Value(1), Value(0), Value(40), Value::null()});
    // Hand 1 shows a card and no result; hand 2 has a result but no card.
    result(m.onPlayerBust, 1, 2);
    // The bust has already put its text on the hand. Clearing it makes the later check meaningful:
    // displayResults() must not write it again on a hand without cards.
    view->clearResult(1, 2);
    m.displayResults();
    run(0.5);
    EXPECT_EQ(shownResult(1, 0), "WIN");
    EXPECT_TRUE(hand(1, 0)->win()->visible());
    EXPECT_EQ(shownResult(1, 1), "");
    EXPECT_FALSE(hand(1, 1)->win()->visible());
    EXPECT_EQ(shownResult(1, 2), "");
}

TEST_F(BlackjackTableMediatorResultsTest, a_due_shuffle_shows_the_banner_after_the_clear_and_the_clear_ends_when_it_has_gone) {
    seated();
    dealt(1);
    Probe shuffling;
    tables.model->onShuffling.dispatch({shuffling.value()});
    EXPECT_EQ(shuffling.released(), 1);
    EXPECT_TRUE(mediator->shuffleDue());
    Probe clear;
    tables.model->onClearTable.dispatch({clear.value()});
    auto banner = view->shufflingBanner();
    double shownAt = -1, released = -1, t = 0;
    // Advances one frame at a time to catch the first frame with the banner and the first with the
    // release; the 5 second limit ends the loop if either never comes.
    while (t < 5 && released < 0) {
        run(1.0 / 60);
        t += 1.0 / 60;
        if (shownAt < 0 && banner->visible()) shownAt = t;
        if (clear.released()) released = t;
    }
    ASSERT_GT(shownAt, 0);
    // The banner takes 0.125 to open, 0.75 to stand and 0.25 to fade, 1.125 seconds in all. Two
    // frames of tolerance cover the stepping.
    EXPECT_NEAR(released - shownAt, 1.125, 2.0 / 60);
    EXPECT_FALSE(banner->visible());
    EXPECT_FALSE(mediator->shuffleDue());
    // The table is empty again.
    EXPECT_TRUE(mediator->seatHand(0, 0).empty());
    EXPECT_TRUE(mediator->seatHand(1, 0).empty());
    EXPECT_EQ(cardsShown(0, 0), 0);
    EXPECT_EQ(cardsShown(1, 0), 0);
    EXPECT_EQ(mediator->seatResult(1, 0), "None");
}

TEST_F(BlackjackTableMediatorResultsTest, the_banner_opens_stands_and_fades_in_its_own_times) {
    seated();
    auto banner = view->shufflingBanner();
    bool called = false;
    view->shuffle([&] { called = true; });
    EXPECT_TRUE(banner->visible());
    EXPECT_EQ(banner->alpha(), 1);
    EXPECT_EQ(banner->scaleX(), 0);
    // Half of the 0.125 second opening, so the scale is about 0.5.
    run(0.0625);
    EXPECT_NEAR(banner->scaleX(), 0.5, 0.02);
    run(0.0625 + 0.75);
    EXPECT_NEAR(banner->alpha(), 1, 0.02);
    // The banner has now been up for 1.0 second, halfway through a fade that runs from 0.875 to
    // 1.125. The next 0.15 passes the end and the callback fires.
    run(0.125);
    EXPECT_NEAR(banner->alpha(), 0.5, 0.05);
    EXPECT_FALSE(called);
    run(0.15);
    EXPECT_TRUE(called);
    EXPECT_FALSE(banner->visible());
}

TEST_F(BlackjackTableMediatorResultsTest, without_a_due_shuffle_or_at_a_continuous_shuffle_table_the_clear_ends_with_its_discards) {
    // At 66 no shuffle is announced; at 0 and 100 one is announced, but a continuous shuffle table
    // does not take it as due.
    for (int percent : {66, 0, 100}) {
        SCOPED_TRACE(percent);
        reshufflePercent = percent;
        seated();
        dealt(1);
        if (percent != 66) tables.model->onShuffling.dispatch({Value::null()});
        EXPECT_FALSE(mediator->shuffleDue());
        Probe clear;
        tables.model->onClearTable.dispatch({clear.value()});
        run(1.5);
        EXPECT_EQ(clear.released(), 1);
        EXPECT_FALSE(view->shufflingBanner()->visible());
        close();
    }
}

TEST_F(BlackjackTableMediatorResultsTest, a_reset_while_cards_fly_abandons_their_completions_and_deals_the_snapshot_again) {
    seatedAndOpen(snapshotJson(R"(["9c", "Xx"])", kDealt, "PLAY"));
    ASSERT_TRUE(mediator);
    Probe flying, clearing;
    addCard(1, 0, "5h", &flying);
    // Both completions are pending when the reset comes: the flying card's and the clear's.
    // Neither may be released afterwards, as they belong to a table state that no longer exists.
    tables.model->onClearTable.dispatch({clearing.value()});
    run(0.1);
    tables.reset->dispatch();
    run(3.0);
    EXPECT_EQ(flying.released(), 0);
    EXPECT_EQ(clearing.released(), 0);
    EXPECT_EQ(mediator->pendingCount(), 0u);
    // The "5h" dealt before the reset is gone, because the hand is taken from the snapshot and not
    // merged with it.
    EXPECT_EQ(mediator->seatHand(1, 0), (std::vector<std::string>{"8s", "Kd"}));
    EXPECT_EQ(cardsShown(1, 0), 2);
    EXPECT_EQ(cardsShown(0, 0), 2);
    EXPECT_TRUE(mediator->processing());
}

TEST_F(BlackjackTableMediatorResultsTest, a_rebuild_that_no_longer_seats_the_player_leaves_the_screen_stopped) {
    seatedAndOpen(snapshotJson(R"(["9c", "Xx"])", kDealt, "PLAY"));
    ASSERT_TRUE(mediator->processing());
    tables.take();
    // No seat in the snapshot has this id, so the rebuild finds no place for the player and never
    // signals its completion.
    tables.player->setPlayerId(std::string("99"));
    tables.reset->dispatch();
    run(2.0);
    const Lines lines = tables.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ResetTableCompleteSignal"), 0);
    EXPECT_FALSE(mediator->processing());
    EXPECT_FALSE(tables.model->isPolling());
    const int before = pumped;
    run(0.5);
    EXPECT_EQ(pumped, before);
}

TEST_F(BlackjackTableMediatorResultsTest, a_restart_whose_active_seat_is_off_the_screen_still_completes) {
    std::string game = snapshotJson(R"(["9c", "Xx"])", kDealt, "PLAY");
    // The 21 is the length of the text searched for, value included, so the 1 is replaced and not
    // left behind. If the text were absent, replace() would throw on the npos position.
    game.replace(game.find(R"("activeSeatNumber": 1)"), 21, R"("activeSeatNumber": 5)");
    seatedAndOpen(game);
    ASSERT_TRUE(mediator);
    EXPECT_TRUE(mediator->processing());
    const Lines sent = tables.sent();
    // The readiness request shows that the restart ran to its end although seat 5 has no place on
    // the screen.
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& s) { return s.rfind("bj/readyForNextRound", 0) == 0; }));
    EXPECT_EQ(mediator->seatHand(1, 0), (std::vector<std::string>{"8s", "Kd"}));
}

TEST_F(BlackjackTableMediatorResultsTest, a_dealer_without_hands_is_reported_and_the_rest_of_the_table_is_built) {
    sit(snapshotJson(R"(["9c", "Xx"])", kDealt, "PLAY"));
    // The rebuilt dealer loses its hands just before the screen restarts.
    signals["ResetTableCompleteSignal"]->add(
        [this](const ValueList&) {
            // Leaves a list that is present but empty. The listener is added before open(), as the
            // signal it waits for comes while the screen opens.
            if (auto dealer = tables.model->getDealer()) dealer->hands = std::vector<std::shared_ptr<HandData>>{};
        },
        1);
    open();
    run(0.05);
    ASSERT_TRUE(mediator);
    EXPECT_TRUE(logged("ERROR", "TableViewMediator::setupDealer() "));
    // Exactly one report, so the empty dealer is not reported again while the rest of the table is
    // built.
    ASSERT_EQ(reports->reports.size(), 1u);
    EXPECT_EQ(reports->reports[0].name, "Dealer hand is empty");
    EXPECT_EQ(reports->reports[0].details, R"({"error_message":"Dealer hand is empty"})");
    EXPECT_EQ(cardsShown(0, 0), 0);
    EXPECT_EQ(mediator->seatHand(1, 0), (std::vector<std::string>{"8s", "Kd"}));
    EXPECT_TRUE(mediator->processing());
}

}  // namespace
