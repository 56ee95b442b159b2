/*
 * Plays hands of video poker on a screen whose service answers only when a test says so. A press
 * moves the screen from stateDeal to stateWait, the deal answer and its flips lead to stateDraw,
 * and a second press with its answer leads through stateWait to stateEndOfPlay, from which the
 * next press deals again. Time passes only through advance() and frame(), so the tests can stop
 * just before and just after a change. Calls to the bar, service calls, signals and sounds gather
 * in separate journals, which must be emptied before the step under test.
 */
#include <gtest/gtest.h>

#include "server/dataModel/GameReference.h"
#include "server/processes/PlayBlackjack.h"
#include "server/processes/PlaySlots.h"
#include "server/processes/PlayVideoPoker.h"
#include "server/processes/ShowLobbyView.h"
#include "src/tables/support/VideoPokerScreenBed.h"

namespace lumi::testing {
namespace {

using Strings = std::vector<std::string>;

class VideoPokerMediatorTest : public VideoPokerScreenBed {
protected:
    std::string state() const { return mediator->state(); }
    // Read from the cards in position order, so an index here matches the positions sent with a
    // draw.
    std::vector<bool> faceUp() const {
        std::vector<bool> out;
        for (const auto& card : view->cards()) out.push_back(card->isFaceUp());
        return out;
    }
    // What is queued on the pop-up queue now, head first.
    Strings queued() const {
        // The result follows the order of this list of names, and an entry under another name does
        // not appear. It tells what is waiting; which entry comes first shows only when the queue
        // runs.
        Strings names;
        for (const char* name : {"ShowStore", "ShowLevelUp", "PromotionsGameOver"})
            if (popups->isInQueue(name)) names.push_back(name);
        return names;
    }
};

// --- Opening ---

TEST_F(VideoPokerMediatorTest, opening_applies_the_level_music_balance_and_clears_the_queue) {
    // The stale entry finishes itself as soon as it is run. The pause keeps it waiting, so its
    // disappearance can only be the work of the opening.
    popups->setPaused(true);
    popups->enqueue("Stale", [](PopupQueue::Done done) { done(); });
    open();
    ASSERT_TRUE(mediator);
    EXPECT_EQ(state(), "stateDeal");
    EXPECT_FALSE(popups->isInQueue("Stale"));
    // Level 1: the bar takes its line bet (100) and sends the total of one coin.
    EXPECT_EQ(takeCalls(), (Strings{"initLineBetFromLevel 1"}));
    EXPECT_EQ(mediator->totalBet(), 100);
    EXPECT_EQ(view->paytable()->rows().size(), 9u);
    EXPECT_TRUE(view->viewProcessManager()->hasAnimation("OnLayoutComplete"));
    EXPECT_FALSE(mediator->loadReportRunning());
}

TEST_F(VideoPokerMediatorTest, load_progress_goes_out_every_ten_seconds_until_the_screen_is_removed) {
    // The machine's bundle never arrives: the screen keeps loading.
    scriptSilence();
    // The view is built by hand with only the control bar's bundle ready, which leaves it loading
    // for as long as the test needs.
    view = std::make_shared<VideoPokerView>(SPEC_ID, SCREEN);
    readyBundle("VpControls", {{"Controls_layout", layout("")}});
    add(view);
    frame(1);
    ASSERT_FALSE(view->isLoaded());
    // A hundred frames pass without a report, and 202 have brought the ones for 10 and 20 seconds,
    // so a frame counts for about a tenth of a second.
    frame(99);
    EXPECT_TRUE(stats().empty());
    frame(2);
    frame(100);
    EXPECT_EQ(stats(), (Strings{"stat Load/theme_progress Jacks or Better - 10", "stat Load/theme_progress Jacks or Better - 20"}));
    view->removeFromParent();
    // Time enough for two more reports if the timer outlived the screen. stats() keeps its earlier
    // lines, so a size of 2 means that none was added.
    frame(200);
    EXPECT_EQ(stats().size(), 2u) << "nothing after the removal";
}

TEST_F(VideoPokerMediatorTest, nothing_is_reported_once_the_layout_is_complete) {
    open();
    // About thirty seconds, in which a timer still running would have reported three times.
    frame(300);
    EXPECT_TRUE(stats().empty());
}

// --- A hand ---

TEST_F(VideoPokerMediatorTest, a_deal_sends_the_bet_and_turns_the_five_cards_then_offers_draw) {
    open();
    // Three coins make the number of coins differ from the opening's one, so the deal must carry
    // the bar's present choice. The line bet of 100 and the 3 coins travel separately, not as a
    // total of 300.
    bar->setActiveLine(3);
    takeCalls();
    played();
    press();
    EXPECT_EQ(played(), Strings{"Click1"});
    EXPECT_EQ(state(), "stateWait");
    EXPECT_EQ(service->calls, Strings{"deal 12 100 3"});
    EXPECT_EQ(takeCalls(), (Strings{"disablePlayButtons", "disableBetButtons"}));
    for (const auto& button : view->selectBetButtons()) EXPECT_FALSE(button->isEnabled());

    answerDeal(dealt({"Ah", "Kd", "7c", "7s", "2h"}, 4200));
    // The balance is taken as soon as the answer arrives, while the cards are still face down.
    EXPECT_EQ(player->tableBalance(), 4200);
    EXPECT_EQ(faceUp(), std::vector<bool>(5, false));
    const auto scheduler = view->viewProcessManager();
    // Each flip runs under a name ending in its card's position, which lets a test ask about one
    // card alone.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(scheduler->hasAnimation("flipCardFaceUp" + std::to_string(i)));
    // Flips start at 0.09, 0.18, 0.27, 0.36 and 0.45 s and take 0.05 s each.
    advance(0.15);
    // The first flip has ended at 0.14 s and the second does not start until 0.18 s.
    EXPECT_EQ(faceUp(), (std::vector<bool>{true, false, false, false, false}));
    advance(0.38);
    // The fifth card has finished turning at 0.50 s, yet draw is not offered. The change falls
    // between 0.53 and 0.55 s, which fits one more step of 0.09 s after the fifth start: 6 x 0.09
    // = 0.54.
    EXPECT_EQ(state(), "stateWait") << "0.53 s";
    EXPECT_TRUE(takeCalls().empty());
    advance(0.02);
    EXPECT_EQ(state(), "stateDraw") << "0.55 s";
    EXPECT_EQ(takeCalls(), (Strings{"hideDealButton", "enablePlayButtons"}));
    EXPECT_EQ(faceUp(), std::vector<bool>(5, true));
}

TEST_F(VideoPokerMediatorTest, a_card_code_of_another_length_still_turns_over) {
    open();
    press();
    // "K" is one character short and "10s" one too long. Such codes must not stop the flips,
    // because the screen reaches stateDraw only through them.
    answerDeal(dealt({"Ah", "K", "7c", "10s", "2h"}));
    EXPECT_EQ(faceUp(), std::vector<bool>(5, false));
    advance(0.6);
    EXPECT_EQ(state(), "stateDraw");
    EXPECT_EQ(faceUp(), std::vector<bool>(5, true));
}

TEST_F(VideoPokerMediatorTest, a_deal_needs_the_whole_bet_and_else_queues_the_store) {
    struct Row {
        double balance;
        bool deals;
    };
    // Three coins at 100 cost 300, so 300 is just enough and 299 is one chip short.
    for (const Row& row : {Row{300, true}, Row{299, false}}) {
        SCOPED_TRACE(row.balance);
        open();
        bar->setActiveLine(3);
        player->setChips(row.balance);
        service->calls.clear();
        heard.clear();
        // With the queue paused the store entry stays where isInQueue can see it. Letting the
        // queue run again then turns it into the signal.
        popups->setPaused(true);
        press();
        EXPECT_EQ(service->calls.empty(), !row.deals);
        EXPECT_EQ(state(), row.deals ? "stateWait" : "stateDeal");
        EXPECT_EQ(popups->isInQueue("ShowStore"), !row.deals);
        popups->setPaused(false);
        EXPECT_EQ(heard, row.deals ? Strings{} : Strings{"ShowStoreSignal"});
        // The screen is taken off, disposed and released before the next row opens a new one, so
        // no state or listener carries over. Several later loops end their rows in the same way.
        view->removeFromParent();
        view->dispose();
        view.reset();
        frame();
    }
}

TEST_F(VideoPokerMediatorTest, holds_toggle_only_on_an_ended_touch_while_drawing) {
    open();
    // touch() without a phase sends an ended touch, the one kind that toggles a hold.
    touch(0);
    EXPECT_FALSE(view->cards()[0]->hold()) << "stateDeal";
    press();
    touch(0);
    EXPECT_FALSE(view->cards()[0]->hold()) << "stateWait";
    answerDeal(dealt({"Ah", "Kd", "7c", "7s", "2h"}));
    advance(0.6);
    // The click of the deal press is dropped here, so the silence checked below belongs to the
    // three other phases alone.
    played();
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Hover}) touch(1, phase);
    EXPECT_EQ(holds(), std::vector<bool>(5, false));
    EXPECT_TRUE(played().empty());
    touch(1);
    touch(3);
    touch(4);
    // The second touch on card 4 releases it again, so it ends unheld. Releasing clicks just as
    // holding does, which makes four clicks for two held cards.
    touch(4);
    EXPECT_EQ(holds(), (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(played(), (Strings{"Click1", "Click1", "Click1", "Click1"}));
}

TEST_F(VideoPokerMediatorTest, a_draw_sends_the_unheld_positions_and_turns_only_those) {
    open();
    dealHand();
    touch(1);
    touch(3);
    service->calls.clear();
    takeCalls();
    press();
    EXPECT_EQ(state(), "stateWait");
    // Positions count from 0 and name the cards to replace: holding 1 and 3 leaves 0, 2 and 4.
    EXPECT_EQ(service->calls, Strings{"draw 12 [0,2,4] false"});
    EXPECT_EQ(takeCalls(), Strings{"disablePlayButtons"}) << "the bet buttons stay disabled";
    answerDraw(drawn({"Qh", "Kd", "Kc", "7s", "Ks"}, 7, 300));
    // Only the replaced cards are turned face down when the answer arrives; the held ones stay in
    // view throughout.
    EXPECT_EQ(faceUp(), (std::vector<bool>{false, true, false, true, false}));
    const auto scheduler = view->viewProcessManager();
    EXPECT_FALSE(scheduler->hasAnimation("flipCardFaceUp1"));
    EXPECT_TRUE(scheduler->hasAnimation("flipCardFaceUp4"));
    // Card 1 is already held, so a toggle let through while waiting would show as a released card.
    touch(1);
    EXPECT_EQ(holds()[1], true) << "no hold changes while waiting";
}

TEST_F(VideoPokerMediatorTest, the_hand_ends_half_a_second_after_the_last_flip_starts) {
    struct Row {
        std::vector<int> held;
        double end;  // seconds after the answer
    };
    // k replaced cards end at 0.09 x (k + 1) + 0.5 s.
    for (const Row& row : {Row{{0, 1, 2, 3, 4}, 0.59}, Row{{}, 1.04}, Row{{0, 4}, 0.86}}) {
        // Holding all five replaces none: 0.09 x 1 + 0.5 = 0.59. Holding none replaces five, 0.09
        // x 6 + 0.5 = 1.04, and holding two replaces three, 0.09 x 4 + 0.5 = 0.86.
        SCOPED_TRACE(row.end);
        open();
        dealHand();
        for (int position : row.held) touch(position);
        press();
        answerDraw(drawn({"Ah", "Kd", "7c", "7s", "2h"}, 0, 0));
        // The two advances bracket the end by 0.02 s on either side, so an end that comes too
        // early fails as surely as one that comes too late.
        advance(row.end - 0.02);
        EXPECT_EQ(state(), "stateWait");
        advance(0.04);
        EXPECT_EQ(state(), "stateEndOfPlay");
        view->removeFromParent();
        view->dispose();
        view.reset();
        frame();
    }
}

TEST_F(VideoPokerMediatorTest, the_end_of_a_hand_shows_the_result_pays_and_queues_the_pop_ups_in_order) {
    open();
    auto note = std::make_shared<PendingRewardNotification>();
    delayed->addDelayedEvent(note);
    // Two awards wait at once, so the test can show that they share a single level-up entry.
    for (int level : {2, 3}) {
        auto award = std::make_shared<LevelUpPendingAward>();
        award->level = level;
        player->pendingRewards->push_back(award);
    }
    // The pause holds the pop-ups back, so that the end of the hand can be checked before any of
    // them shows.
    popups->setPaused(true);
    dealHand();
    takeCalls();
    played();
    heard.clear();
    press();
    played();
    // After the cards come the row, the prize, the balance and the experience. The row counts from
    // 1, so 7 becomes winning payline 6 on the screen.
    answerDraw(drawn({"Qh", "Kd", "Kc", "7s", "Ks"}, 7, 1234567, 4900, 150));
    // The texts are already set when the answer arrives, before any time has passed; the sounds
    // and the visible total wait for the end of play.
    EXPECT_EQ(view->winText(), "WIN: 1,234,567");
    EXPECT_EQ(view->resultText(), "THREE OF A KIND");
    EXPECT_EQ(view->winningPayline(), 6);
    takeCalls();
    // Nothing was held, so all five cards are replaced and the hand ends at 1.04 s.
    advance(1.05);
    EXPECT_EQ(state(), "stateEndOfPlay");
    // The ending experience (level 2) comes after the end of play.
    EXPECT_EQ(takeCalls(),
              (Strings{"showDealButton", "enablePlayButtons", "enableBetButtons", "initLineBetFromLevel 2"}));
    EXPECT_EQ(played(), (Strings{"Bell", "Win", "Bangup1"}));
    EXPECT_TRUE(view->getControl("TotalWon")->visible());
    EXPECT_EQ(heard, Strings{"release 128"});
    EXPECT_EQ(queued(), (Strings{"ShowLevelUp", "PromotionsGameOver"})) << "one level-up entry while it is queued";
    EXPECT_EQ(player->tableBalance(), 4900);
    EXPECT_EQ(player->xp(), 150);
    popups->setPaused(false);
    // Only the head of the queue speaks: the level-up, with the lower of the two levels. Nothing
    // is heard yet from the entry behind it.
    EXPECT_EQ(heard, (Strings{"release 128", "ShowLevelUpSignal 2"}));
}

TEST_F(VideoPokerMediatorTest, the_answers_row_decides_the_result_text_sounds_and_highlight) {
    struct Row {
        // The paytable has nine rows, so 1 and 9 are its ends, 0 stands for no row and 12 lies
        // past the last one. The row with payline 3 and no prize shows that a row alone does not
        // make a win.
        int32_t payline;  // from 1, as the server sends it
        double prize;
        const char* text;
        Strings sounds;
        bool highlighted;
    };
    // A prize on row 0 shows as a loss though the win text carries it; a row beyond the
    // paytable shows an empty text and the win without a highlight.
    for (const Row& row : {Row{1, 500, "ROYAL FLUSH", {"Bell", "WinLarge", "Bangup1"}, true},
                           Row{9, 500, "JACKS OR BETTER", {"Bell", "Win", "Bangup1"}, true},
                           Row{0, 500, "PLAY AGAIN", {}, false}, Row{12, 500, "", {"Bell", "Win", "Bangup1"}, false},
                           Row{3, 0, "PLAY AGAIN", {}, false}}) {
        SCOPED_TRACE(row.payline);
        open();
        dealHand();
        press();
        played();
        answerDraw(drawn({"Ah", "Kd", "7c", "7s", "2h"}, row.payline, row.prize));
        // The win text follows the prize alone, so it reads "WIN: 500" even for row 0, where the
        // result says to play again.
        EXPECT_EQ(view->winText(), "WIN: " + std::to_string(static_cast<int>(row.prize)));
        advance(1.1);
        EXPECT_EQ(view->resultText(), row.text);
        // A row that expects sounds counts as a win, so the same list also decides whether the
        // total must be visible.
        EXPECT_EQ(view->getControl("TotalWon")->visible(), !row.sounds.empty());
        EXPECT_EQ(played(), row.sounds);
        EXPECT_EQ(view->paytable()->highlight()->visible(), row.highlighted);
        view->removeFromParent();
        view->dispose();
        view.reset();
        frame();
    }
}

TEST_F(VideoPokerMediatorTest, the_next_deal_releases_the_holds_and_hides_the_result) {
    open();
    dealHand();
    touch(2);
    press();
    answerDraw(drawn({"Ah", "Kd", "7c", "7s", "2h"}, 0, 0));
    advance(1.1);
    EXPECT_EQ(holds(), (std::vector<bool>{false, false, true, false, false})) << "holds stay through the end of play";
    // The hand is over, so a touch must not add a hold to the one left from the draw.
    touch(0);
    EXPECT_EQ(holds()[0], false);
    service->calls.clear();
    press();
    EXPECT_EQ(service->calls, Strings{"deal 12 100 1"});
    // The service has not answered yet: the holds and the old result go with the press itself, not
    // with the new cards.
    EXPECT_EQ(holds(), std::vector<bool>(5, false));
    EXPECT_FALSE(view->getControl("Result")->visible());
    EXPECT_EQ(view->resultText(), "");
}

// --- Bet and level ---

TEST_F(VideoPokerMediatorTest, select_bet_buttons_choose_the_coins_and_every_bet_button_clicks) {
    open();
    takeCalls();
    played();
    // Button i stands for i + 1 coins. The second press of button 2 asks for the 3 coins already
    // set, so it clicks but makes no call.
    for (int i : {2, 2, 0}) view->selectBetButtons()[i]->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_EQ(takeCalls(), (Strings{"setActiveLine 3", "setActiveLine 1"})) << "the same coins are not set again";
    bar->raise->dispatchEventWith(ui::Button::TRIGGERED);
    bar->lower->dispatchEventWith(ui::Button::TRIGGERED);
    // Three presses on the select buttons, one on raise and one on lower.
    EXPECT_EQ(played(), Strings(5, "Click1"));
    bar->setActiveLine(4);
    // Four coins at 100 each. The markers count from 0, so the one for four coins is at index 3.
    EXPECT_EQ(mediator->totalBet(), 400);
    const auto& markers = view->paytable()->activeBetMarkers();
    for (std::size_t i = 0; i < markers.size(); ++i) EXPECT_EQ(markers[i]->visible(), i == 3);
}

TEST_F(VideoPokerMediatorTest, a_level_change_mid_hand_takes_the_new_bet_at_once) {
    open();
    bar->setActiveLine(2);
    press();
    takeCalls();
    // The level rises while the deal is still unanswered, in stateWait.
    player->setXp(120);  // level 2
    EXPECT_EQ(takeCalls(), Strings{"initLineBetFromLevel 2"});
    // Two coins now cost 400, a line bet of 200 each, while the deal already sent keeps its 100.
    EXPECT_EQ(mediator->totalBet(), 400);
    EXPECT_EQ(service->calls, Strings{"deal 12 100 2"}) << "the hand in play keeps its bet";
}

// --- Failures ---

TEST_F(VideoPokerMediatorTest, a_failed_or_unusable_deal_puts_the_screen_back_where_it_was) {
    struct Row {
        const char* label;
        bool endOfPlayFirst;
        // The answer is a function because it must be given later, once the row's own screen is
        // open and waiting.
        std::function<void(VideoPokerMediatorTest&)> answer;
    };
    const std::vector<Row> rows{
        {"failure", false, [](VideoPokerMediatorTest& t) { t.fail("Not enough chips"); }},
        {"failure after a hand", true, [](VideoPokerMediatorTest& t) { t.fail("Not enough chips"); }},
        {"no hand", false, [](VideoPokerMediatorTest& t) { t.answerDeal(dealt({})); }},
        {"four cards", false, [](VideoPokerMediatorTest& t) { t.answerDeal(dealt({"Ah", "Kd", "7c", "7s"})); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        open();
        // A failed deal returns to the state the press came from, and there are two such states.
        // Playing a whole hand first makes that stateEndOfPlay instead of stateDeal.
        if (row.endOfPlayFirst) {
            dealHand();
            press();
            answerDraw(drawn({"Ah", "Kd", "7c", "7s", "2h"}, 0, 0));
            advance(1.1);
        }
        // Taken before the press, since the press itself moves the screen to stateWait.
        const std::string before = state();
        press();
        takeCalls();
        service->calls.clear();
        row.answer(*this);
        EXPECT_EQ(state(), before);
        EXPECT_EQ(takeCalls(), (Strings{"showDealButton", "enablePlayButtons", "enableBetButtons"}));
        for (const auto& button : view->selectBetButtons()) EXPECT_TRUE(button->isEnabled());
        // The buttons may look enabled while a request still counts as open; a second deal
        // reaching the service rules that out.
        press();
        EXPECT_EQ(service->calls, Strings{"deal 12 100 1"}) << "the player can deal again";
        view->removeFromParent();
        view->dispose();
        view.reset();
        frame();
    }
}

TEST_F(VideoPokerMediatorTest, a_failed_or_unusable_draw_keeps_the_holds_and_offers_draw_again) {
    for (const char* kind : {"failure", "six cards", "no record"}) {
        SCOPED_TRACE(kind);
        // Copied into a string so that the comparisons below look at the text, not at the
        // pointers.
        const std::string answer = kind;
        open();
        dealHand();
        touch(0);
        touch(4);
        press();
        takeCalls();
        service->calls.clear();
        if (answer == "failure") {
            fail("FAIL");
        } else if (answer == "six cards") {
            answerDraw(drawn({"Ah", "Kd", "7c", "7s", "2h", "3h"}, 0, 0));
        } else {
            // A plain string in place of the hand record: the signal arrives, but with nothing
            // that can be read as a draw.
            signal("VideoPokerDrawResponse")->dispatch(Value("not a hand"));
        }
        EXPECT_EQ(state(), "stateDraw");
        EXPECT_EQ(takeCalls(), (Strings{"hideDealButton", "enablePlayButtons"}));
        EXPECT_EQ(holds(), (std::vector<bool>{true, false, false, false, true}));
        EXPECT_EQ(faceUp(), std::vector<bool>(5, true)) << "no card changed";
        press();
        // Holding 0 and 4 leaves 1, 2 and 3, so the repeated draw asks for the same cards as the
        // failed one.
        EXPECT_EQ(service->calls, Strings{"draw 12 [1,2,3] false"});
        view->removeFromParent();
        view->dispose();
        view.reset();
        frame();
    }
}

TEST_F(VideoPokerMediatorTest, an_answer_nobody_waits_for_changes_nothing) {
    open();
    // The screen is in stateDeal with no request open. The balance of 10 in this answer would show
    // at once if it were taken.
    answerDeal(dealt({"Ah", "Kd", "7c", "7s", "2h"}, 10));
    answerDraw(drawn({"Ah", "Kd", "7c", "7s", "2h"}, 1, 100));
    fail("late");
    // Longer than any deal or draw takes to finish, so a flip started by one of the answers would
    // have had its effect.
    advance(2);
    EXPECT_EQ(state(), "stateDeal");
    EXPECT_EQ(player->tableBalance(), 5000);
    EXPECT_EQ(faceUp(), std::vector<bool>(5, true));
}

// --- Leaving ---

TEST_F(VideoPokerMediatorTest, each_way_out_leaves_the_machine_and_adds_its_next_step) {
    struct Row {
        const char* label;
        std::function<void(VideoPokerMediatorTest&)> go;
        // Turns the step left behind into text. A step of another type comes out as "?", so a
        // mismatch reads plainly in the failure message.
        std::function<std::string(DisplayObject*)> next;
    };
    auto lobby = [](DisplayObject* step) {
        auto* s = dynamic_cast<ShowLobbyView*>(step);
        // An absent section is written as "-", so leaving without a destination reads "lobby -
        // -1".
        return s ? "lobby " + s->section().value_or("-") + " " + std::to_string(s->specId()) : std::string("?");
    };
    const std::vector<Row> rows{
        {"LeaveSignal", [](VideoPokerMediatorTest& t) { t.signal("LeaveSignal")->dispatch(); }, lobby},
        {"GoToGameSignal", [](VideoPokerMediatorTest& t) { t.goToGame->dispatch(Value(7), Value(3)); },
         [](DisplayObject* step) {
             auto* s = dynamic_cast<PlaySlots*>(step);
             return s ? "slots " + std::to_string(s->specId()) + " " + std::to_string(s->gameId()) : std::string("?");
         }},
        {"PlayVideoPokerSignal", [](VideoPokerMediatorTest& t) { t.signal("PlayVideoPokerSignal")->dispatch(Value(14)); },
         [](DisplayObject* step) {
             auto* s = dynamic_cast<PlayVideoPoker*>(step);
             return s ? "videopoker " + std::to_string(s->specId()) : std::string("?");
         }},
        {"PlayBlackjackSignal", [](VideoPokerMediatorTest& t) { t.signal("PlayBlackjackSignal")->dispatch(Value("Classic")); },
         [](DisplayObject* step) {
             auto* s = dynamic_cast<PlayBlackjack*>(step);
             return s ? "blackjack " + s->theme() : std::string("?");
         }},
        {"GoToTournamentsSignal", [](VideoPokerMediatorTest& t) { t.signal("GoToTournamentsSignal")->dispatch(); }, lobby},
        {"GoToLobbySignal", [](VideoPokerMediatorTest& t) { t.goToLobby->dispatch(Value("SLOTS"), Value(5)); }, lobby},
    };
    // Matched to the rows by index, so a row added or moved there needs the same change here.
    const Strings expected{"lobby - -1", "slots 7 3", "videopoker 14", "blackjack Classic", "lobby TOURNAMENTS -1",
                           "lobby SLOTS 5"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].label);
        open();
        // The player is put in a game, and the load steps are set to 4 below, so that both resets
        // have something to undo.
        player->inGame = std::make_shared<GameReference>(GameReference::VIDEO_POKER_SPEC, 12u, 12u);
        service->calls.clear();
        heard.clear();
        progress->setLoadSteps(4);
        rows[i].go(*this);
        EXPECT_EQ(heard, Strings{"ShowLoadingViewSignal"});
        EXPECT_EQ(progress->loadSteps(), 0u);
        EXPECT_EQ(service->calls, Strings{"leave 12"});
        EXPECT_FALSE(player->inGame);
        EXPECT_TRUE(view->tornDown());
        EXPECT_FALSE(view->parentPointer());
        auto& hidden = *layers->getLayer("hidden");
        ASSERT_GT(hidden.numChildren(), 0);
        // The next step is looked for as the last child of the hidden layer.
        EXPECT_EQ(rows[i].next(hidden.getChildAt(hidden.numChildren() - 1).get()), expected[i]);
        // The same signal once more, after the screen has been torn down: the count of service
        // calls must stay at one.
        rows[i].go(*this);
        EXPECT_EQ(service->calls.size(), 1u) << "a gone screen leaves once";
        // The layer is emptied so that the next row finds its own step there and not this one.
        layers->layerRemoveChildren("hidden", 0, -1, Dispose::Yes);
        view.reset();
        frame();
    }
}

}  // namespace
}  // namespace lumi::testing
