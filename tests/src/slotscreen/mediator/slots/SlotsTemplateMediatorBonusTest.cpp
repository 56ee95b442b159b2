// The slot flow's bonus game through the one-tap bonus screen, the tournament end, the mirrored
// server variables, the bet list after a level-up and the competition score.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "core/view/DisplayFactories.h"
#include "platform/time/IClock.h"
#include "screen/view/ScreenServices.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/ui/Button.h"
#include "platform/value/Object.h"
#include "server/dataModel/CompetitionPlayer.h"
#include "server/dataModel/CompetitionSummary.h"
#include "server/dataModel/SlotsPlayer.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "slots/dataModel/bonus/BonusOutcome.h"
#include "slots/dataModel/slots/ProgressiveState.h"
#include "slots/dataModel/slots/ProgressiveTier.h"
#include "slots/dataModel/slots/SeatSummary.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"
#include "slots/dataModel/spec/SpinResponseVariable.h"
#include "slotscreen/context/SlotScreenStartupBindings.h"
#include "slotscreen/view/slots/SlotsSubViewStandIn.h"
#include "slotscreen/view/slots/SlotsTemplateBonusGameView.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "src/slotscreen/support/OneTapBonusGameView.h"
#include "src/slotscreen/support/SlotFlowBed.h"
#include "src/slotscreen/support/StoredProgressives.h"

namespace lumi::testing {
namespace {

// The theme names the one-tap bonus game; its bundle holds the pick's layout "Pick_layout"
// with the button. The player sits in seat 2 with 1,000,000 chips; frames are 0.1 s.
class SlotsTemplateMediatorBonusTest : public SlotFlowBed {
protected:
    // This setup has to be complete before toIdle() opens the flow. Tests that need another theme,
    // such as a tournament or a different bonus class, change the spec before they call toIdle().
    SlotsTemplateMediatorBonusTest() {
        for (const char* name : {"SlotsBetSpinBigWinSignal", "SlotsBetSpinWinSignal", "SlotsBetSpinLossSignal",
                                 "SlotsPayoutFrameFinishedSignal", "HideHudContentSignal", "ShowHudContentSignal",
                                 "HideSpinnerSignal"}) {
            // Each signal is mapped under its own name and recorded under the same name, so
            // count() can later find it in `heard` by that exact text.
            auto s = std::make_shared<BaseSignal>(name);
            injector->mapInstance<BaseSignal>(s, name);
            record(*s, name);
        }
        registerSlotScreenStandIns(*factories);
        OneTapBonusGameView::registerIn(*factories);
        injector->mapInstance(factories);
        injector->mapInstance<ISlotsProgressiveService>(progressives);
        spec->setBonusGameClass(std::string(OneTapBonusGameView::CLASS_NAME));
        // The layout's name is the bonus outcome's name plus "_layout". An outcome named "Pick"
        // finds this resource, while one named "Missing" asks for "Missing_layout", which is not
        // supplied.
        extraResources.emplace_back("Pick_layout", layout(R"({"cls": "control.controls.Button", "customParams": {},
                                                             "params": {"name": "PickButton"}})"));
        // The seat must match the second summary in bonusAnswer(). The first summary belongs to
        // seat 1 and holds 99 chips, a figure that would show at once in the balances if the wrong
        // seat were read.
        slotsPlayer->setSeatNumber(2);
    }

    // A failed ASSERT in a helper like this one returns from the helper alone; the test that
    // called it carries on with its next line.
    void toIdle() {
        openFlow();
        ASSERT_TRUE(mediator);
        intro();
        ASSERT_EQ(state(), "idle");
    }
    // A line win of 300 and a bonus "Pick" of 100; the server's balance after both is 5000.
    std::shared_ptr<SlotsBetResponse> bonusAnswer(double bonus = 100) {
        auto r = std::make_shared<SlotsBetResponse>();
        r->wager = 100;
        r->lineBet = 100;
        r->multiplier = 1;
        r->specId = SPEC_ID;
        // The fixed figures agree for the default bonus: 4600 chips in the seat + 300 for the line
        // + 100 for the bonus = 5000. Another bonus changes the payout but not these chips, so a
        // test that passes one should not compare balances with 5000.
        r->endingChips = 5000;
        auto line = std::make_shared<SlotsOutcome>();
        line->payout = 300;
        auto pick = std::make_shared<SlotsOutcome>();
        pick->payout = bonus;
        pick->bonusResult = std::make_shared<BonusOutcome>();
        pick->bonusResult->name = "Pick";
        // The order matters to callers: the bonus is outcomes[1], and one test renames its result
        // through that index.
        r->outcomes = {line, pick};
        r->payout = 300 + bonus;
        auto other = std::make_shared<SeatSummary>();
        other->seatNumber = 1;
        other->chips = 99;
        auto seat = std::make_shared<SeatSummary>();
        seat->seatNumber = 2;
        seat->chips = 4600;
        r->seatSummaries = std::vector<std::shared_ptr<SeatSummary>>{other, seat};
        return r;
    }
    // The spin's award check, as the reels' end asks for it.
    void spinTo(const std::shared_ptr<SlotsBetResponse>& r) {
        // The answer is handed straight to the mediator instead of coming through the slots
        // service. The award check is then requested by hand with a delay of 0, so no reels have
        // to land first.
        mediator->doBetSpin();
        ASSERT_EQ(state(), "bet_spin");
        mediator->setSpinResponse(r);
        auto body = Object::make();
        body->set("delay", Value(0.0));
        mediator->changeState("check_award", "test", Value(body));
    }
    std::shared_ptr<OneTapBonusGameView> bonusView() const {
        // The result is null both when there is no bonus view and when the view is of another
        // class. Tests rely on this to see that the screen has gone.
        return std::dynamic_pointer_cast<OneTapBonusGameView>(view->bonusGameView());
    }
    // To the bonus screen's layout.
    void toBonusGame(const std::shared_ptr<SlotsBetResponse>& r) {
        spinTo(r);
        // Thirty frames allow 3 s for the award, the intro and the loading. The pointer is tested
        // before isLoaded() because it stays null until the flow has made the screen.
        frameUntil([&] { return bonusView() && bonusView()->isLoaded(); }, 30);
        ASSERT_EQ(state(), "bonus_game");
        ASSERT_TRUE(bonusView() && bonusView()->isLoaded());
    }
    // The match is on the whole string, and `heard` keeps growing during a test. A count therefore
    // covers everything since the start or since the last heard.clear().
    int count(const std::string& line) const { return static_cast<int>(std::count(heard.begin(), heard.end(), line)); }
    int called(const std::string& call) const {
        return static_cast<int>(std::count(bar().calls.begin(), bar().calls.end(), call));
    }

    // Both members are initialized before the constructor's body runs, which registers views in
    // the one and maps both into the injector.
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
    std::shared_ptr<StoredProgressives> progressives = std::make_shared<StoredProgressives>();
};

// --- The bonus game ---

TEST_F(SlotsTemplateMediatorBonusTest, a_bonus_game_runs_through_the_pick_and_books_the_bonus_at_the_summary) {
    toIdle();
    const auto r = bonusAnswer();
    toBonusGame(r);
    // Seat 2's 4600 chips plus the line win of 300 give 4900. The 100 is held back while the game
    // is played, so the balance does not give the result away.
    EXPECT_EQ(slotsPlayer->tableBalance(), 4900) << "the spin's win without the bonus";
    // This is the target the summary books up to: 5000, equal to the answer's ending chips.
    EXPECT_EQ(mediator->postBonusBalance(), 4600 + 300 + 100);
    EXPECT_EQ(count("HideHudContentSignal"), 1);
    EXPECT_GE(std::count(slots->calls.begin(), slots->calls.end(), "keepAlive"), 2) << "intro and game";
    // Made by name with the machine's id and the outcome, the bar and the theme's bundle.
    EXPECT_EQ(bonusView()->specId(), SPEC_ID);
    // Comparing the pointers checks identity: the view holds the same outcome object as the
    // mediator, not an equal copy.
    EXPECT_EQ(bonusView()->bonusOutcome().asHost<SlotsOutcome>(), mediator->bonusOutcome());
    EXPECT_EQ(bonusView()->controls(), view->controlsView());
    EXPECT_EQ(bonusView()->layoutName(), "Pick_layout");
    EXPECT_EQ(bonusView()->animationName(), "PickAnimations");
    EXPECT_FALSE(bar().betControlsEnabled);
    EXPECT_EQ(called("hideWinAmountAnimation"), 1);
    EXPECT_FALSE(view->getControl("Base")->visible()) << "the reels hide once the intro has hidden";
    EXPECT_FALSE(mediator->processingActions());

    auto button = std::dynamic_pointer_cast<ui::Button>(bonusView()->getControl(OneTapBonusGameView::PICK_BUTTON));
    ASSERT_TRUE(button);
    // The press moves the flow to the summary inside this dispatch, so the state is checked
    // without a frame in between.
    button->dispatchEventWith(ui::Button::TRIGGERED);
    ASSERT_EQ(state(), "bonus_game_summary");
    EXPECT_EQ(slotsPlayer->tableBalance(), 5000);
    EXPECT_EQ(bar().winAmount, 100) << "the bonus replaces the spin's win on the bar";
    // The screen's own second tap changes nothing.
    bonusView()->pick();
    // Booking the bonus a second time would give 5100.
    EXPECT_EQ(slotsPlayer->tableBalance(), 5000);

    // Nine frames are 0.9 s, still inside the 1 s wait. The two frames further down make it 1.1 s,
    // so neither check sits exactly on the boundary.
    frame(9);
    EXPECT_EQ(state(), "bonus_game_summary") << "the outro comes 1 s later";
    EXPECT_EQ(view->payoutView()->winType(), "bonus");
    EXPECT_EQ(view->payoutView()->progressiveWinAmount(), 0) << "no jackpot won in the game";
    frame(2);
    ASSERT_EQ(state(), "bonus_game_outro");
    EXPECT_EQ(count("ShowHudContentSignal"), 1);
    frame(3);
    EXPECT_FALSE(bonusView()) << "removed two frames later";
    EXPECT_TRUE(view->getControl("Base")->visible());
    EXPECT_TRUE(mediator->processingActions());
    frame(2);
    EXPECT_EQ(state(), "idle") << "the spin continues back to the state that pushed it";
    EXPECT_EQ(slotsPlayer->tableBalance(), 5000);
}

TEST_F(SlotsTemplateMediatorBonusTest, the_wait_for_the_bonus_game_holds_while_a_pop_up_shows) {
    toIdle();
    // The pop-up stores its Done callback and does not call it, which keeps the queue occupied.
    // Calling close() later in the test is what releases the waiting flow.
    PopupQueue::Done close;
    popups->enqueue("LevelUp", [&close](PopupQueue::Done done) { close = done; });
    ASSERT_TRUE(popups->waitingForModalPopup());
    spinTo(bonusAnswer());
    frame(10);
    EXPECT_EQ(state(), "waiting_for_bonus_game");
    // The odometer must not be hurried to its end while the flow is still held. The call is
    // expected once, after the pop-up has closed.
    EXPECT_EQ(bar().calls.end(), std::find(bar().calls.begin(), bar().calls.end(), "quickBangBangupOdometer"));
    close();
    frameUntil([&] { return state() == "bonus_game"; }, 10);
    EXPECT_EQ(state(), "bonus_game");
    EXPECT_EQ(called("quickBangBangupOdometer"), 1) << "the count-up finished before the intro";
}

TEST_F(SlotsTemplateMediatorBonusTest, a_balance_that_already_holds_the_bonus_is_not_raised_again) {
    toIdle();
    toBonusGame(bonusAnswer());
    // A game update brought the server's balance first.
    slotsPlayer->setTableBalance(5000);
    // The balance already stands at postBonusBalance(), 4600 + 300 + 100, so adding the bonus
    // again would show 5100. The bar's win amount is still set to the bonus.
    bonusView()->pick();
    EXPECT_EQ(slotsPlayer->tableBalance(), 5000);
    EXPECT_EQ(bar().winAmount, 100);
}

TEST_F(SlotsTemplateMediatorBonusTest, jackpots_of_tiers_0_and_2_go_to_the_frame_and_the_banner_until_the_count_ends) {
    toIdle();
    auto banner = std::make_shared<SlotsSubViewStandIn>("SlotsProgressiveView", "Progressive", "Progressive_layout");
    bar().banner = banner;
    auto r = bonusAnswer(2000);
    r->progressiveState = std::make_shared<ProgressiveState>();
    // Three tiers make the indices 0 and 2 valid for the jackpots below.
    for (int i = 0; i < 3; ++i) r->progressiveState->tiers.push_back(std::make_shared<ProgressiveTier>());
    toBonusGame(r);
    std::vector<std::shared_ptr<SlotsProgressiveJackpot>> won;
    // The payouts become 702, 699 and 700. The entry with tier -1 belongs to no tier and must
    // leave no trace in the stored state or on the banner.
    for (int tier : {2, -1, 0}) {
        auto jackpot = std::make_shared<SlotsProgressiveJackpot>();
        jackpot->tierIndex = tier;
        jackpot->payout = 700 + tier;
        won.push_back(jackpot);
    }
    bonusView()->setJackpotsWon(won);
    // The bar has to be counting up before the pick, so that the winners stay lit on the banner
    // until the count reports its target.
    bar().bangingUp = true;
    bonusView()->pick();
    EXPECT_EQ(r->progressiveState->tiers[0]->won, 700);
    EXPECT_EQ(r->progressiveState->tiers[2]->won, 702);
    // The changed state is also handed to the progressive service under the machine's id, as the
    // same object and not a copy.
    EXPECT_EQ(progressives->held[SPEC_ID], r->progressiveState);
    // The banner's calls follow the order in which the jackpots were won, not the order of the
    // tiers.
    EXPECT_EQ(banner->calls(), (std::vector<std::string>{"playWinner 2", "playWinner 0"}));
    frame(2);
    EXPECT_EQ(view->payoutView()->progressiveTier(), 0);
    // The frame shows the whole bonus of 2000, not the sum of the two jackpots, 702 + 700 = 1402.
    EXPECT_EQ(view->payoutView()->progressiveWinAmount(), 2000);
    EXPECT_EQ(view->payoutView()->winType(), "bonus");
    EXPECT_EQ(view->payoutView()->winAmount(), 2000);
    EXPECT_FALSE(view->payoutView()->mysteryJackpotWin());
    bar().bangingUp = false;
    bar().targetReachedSignal().dispatch();
    // The recorded calls are never cleared, so the list still begins with the two playWinner
    // calls. The resets are new since the target was reached.
    EXPECT_EQ(banner->calls(), (std::vector<std::string>{"playWinner 2", "playWinner 0", "resetWinner 2", "resetWinner 0"}));
}

TEST_F(SlotsTemplateMediatorBonusTest, a_bonus_screen_that_cannot_be_made_is_reported_and_the_bonus_still_booked) {
    spec->setBonusGameClass(std::string("NoSuchBonusView"));
    toIdle();
    // toBonusGame() cannot be used here, because it asserts that a bonus view has loaded and this
    // class name produces none.
    spinTo(bonusAnswer());
    frameUntil([&] { return state() == "bonus_game_summary"; }, 30);
    ASSERT_EQ(state(), "bonus_game_summary");
    // The check is an ASSERT because the next line reads the first report and must not index an
    // empty list.
    ASSERT_EQ(reports->reports.size(), 1u);
    const std::string message = reports->reports[0].message.value_or("");
    EXPECT_NE(message.find("NoSuchBonusView"), std::string::npos) << "names the class";
    EXPECT_NE(message.find("Pick_layout"), std::string::npos) << "and the layout";
    EXPECT_EQ(slotsPlayer->tableBalance(), 5000);
    // Fifteen frames cover the 1 s before the outro and the outro itself.
    frame(15);
    EXPECT_EQ(state(), "idle");
}

TEST_F(SlotsTemplateMediatorBonusTest, a_bonus_screen_that_fails_to_load_is_reported_and_the_flow_goes_on) {
    toIdle();
    auto r = bonusAnswer();
    // The view's class is still registered, so the screen is made and the failure comes later,
    // when its layout is looked up. This separates the case from the one with an unknown class.
    r->outcomes[1]->bonusResult->name = "Missing";
    spinTo(r);
    frameUntil([&] { return state() == "bonus_game_summary"; }, 30);
    ASSERT_EQ(state(), "bonus_game_summary");
    bool named = false;
    // All reports are searched because others may have been filed as well, but one single message
    // has to contain both names.
    for (const auto& report : reports->reports) {
        const std::string message = report.message.value_or("");
        named = named || (message.find(OneTapBonusGameView::CLASS_NAME) != std::string::npos &&
                          message.find("Missing_layout") != std::string::npos);
    }
    EXPECT_TRUE(named) << "names the class and the layout";
    EXPECT_EQ(slotsPlayer->tableBalance(), 5000);
    frame(15);
    EXPECT_EQ(state(), "idle");
}

TEST_F(SlotsTemplateMediatorBonusTest, a_summary_without_an_answer_books_nothing_and_the_outro_follows) {
    toIdle();
    toBonusGame(bonusAnswer());
    // The answer is taken away while the game is open, so the summary finds no bonus to book.
    mediator->setSpinResponse(nullptr);
    const double before = slotsPlayer->tableBalance();
    bonusView()->pick();
    EXPECT_EQ(slotsPlayer->tableBalance(), before);
    EXPECT_EQ(bar().winAmount, 0);
    frame(11);
    EXPECT_EQ(state(), "bonus_game_outro");
}

TEST_F(SlotsTemplateMediatorBonusTest, in_a_tournament_the_bonus_goes_to_the_win_and_the_tournament_payout) {
    spec->tournament = true;
    toIdle();
    slotsPlayer->setTournamentChips(1000);
    bank->setState(std::string("TOURNAMENT_IN_PROGRESS"));
    // The end is set 60 s ahead in milliseconds on the screen's own clock, far beyond the few
    // seconds of frames this test runs.
    bank->tournamentEndTime = Date{static_cast<double>(ScreenServices::clock().wallClockMs()) + 60000};
    slotsPlayer->setTournamentPayout(500);
    toBonusGame(bonusAnswer());
    // Both values are read with the game already open, so a later difference is due to the bonus
    // alone.
    const double meter = bar().winAmount;
    const double balance = slotsPlayer->tableBalance();
    bonusView()->pick();
    EXPECT_EQ(bar().winAmount, meter + 100);
    // The payout grows by the line win as well as the bonus: 500 + 300 + 100 = 900.
    EXPECT_EQ(slotsPlayer->tournamentPayout(), 500 + 300 + 100);
    EXPECT_EQ(slotsPlayer->tableBalance(), balance) << "the balance holds it already";
}

TEST_F(SlotsTemplateMediatorBonusTest, a_bonus_game_ending_with_free_spins_pending_goes_to_the_free_spin_intro) {
    toIdle();
    toBonusGame(bonusAnswer());
    // The spins are put in the machine's record during the game, so it is the end of the bonus
    // that finds them and goes to the intro instead of back to idle.
    bank->getFreeSpins(SPEC_ID)->spins = 10;
    bonusView()->pick();
    frameUntil([&] { return state() == "free_spins_intro"; }, 30);
    EXPECT_EQ(state(), "free_spins_intro");
}

TEST_F(SlotsTemplateMediatorBonusTest, the_bonus_view_holds_the_keep_alive_and_goes_at_the_frame_end_or_on_removal) {
    toIdle();
    toBonusGame(bonusAnswer());
    EXPECT_EQ(std::count(slots->calls.begin(), slots->calls.end(), "startAutoKeepAlive"), 1);
    // This local pointer keeps the view alive after its removal, so that its parent can still be
    // examined.
    auto bonus = bonusView();
    signal("RemoveBonusGameSignal")->dispatch();
    EXPECT_FALSE(bonus->parent());
    // The stop pairs with the single start counted above, and it happens within the dispatch,
    // without waiting for a frame.
    EXPECT_EQ(std::count(slots->calls.begin(), slots->calls.end(), "stopAutoKeepAlive"), 1);
}

// --- The tournament end ---

TEST_F(SlotsTemplateMediatorBonusTest, the_tournament_end_waits_for_the_result_shows_it_and_leaves) {
    spec->tournament = true;
    toIdle();
    bank->setState(std::string("TOURNAMENT_IN_PROGRESS"));
    // Pending rewards are matched to the tournament by this id: the reward for game 76 is passed
    // over and the one for game 77 is accepted.
    bank->id = 77;
    mediator->changeState("tournament_ended", "test");
    ASSERT_EQ(state(), "tournament_ended");
    EXPECT_EQ(count("ShowSpinnerSignal"), 1);
    bank->setState(std::string("TOURNAMENT_ENDED"));
    // Each group of 11 frames lasts 1.1 s. This first one passes with the tournament ended but no
    // reward present, and the flow just keeps waiting.
    frame(11);
    // Another game's result is not this one.
    auto other = std::make_shared<TournamentPendingReward>();
    other->gameId = 76;
    slotsPlayer->pendingRewards->push_back(other);
    frame(11);
    EXPECT_EQ(called("showTournamentAward"), 0) << "awaited without limit";
    auto reward = std::make_shared<TournamentPendingReward>();
    reward->gameId = 77;
    slotsPlayer->pendingRewards->push_back(reward);
    frame(11);
    ASSERT_EQ(called("showTournamentAward"), 1);
    EXPECT_EQ(bar().tournamentReward.asHost<TournamentPendingReward>(), reward);
    EXPECT_EQ(count("HideSpinnerSignal"), 1);
    // Closing the award brings the spinner back and asks the service to leave. The test then plays
    // the server's part by calling the success callback itself.
    bar().tournamentRewardClosed();
    EXPECT_EQ(count("ShowSpinnerSignal"), 2);
    ASSERT_EQ(slots->calls.back(), "leave with callbacks");
    // Clearing the record lets the two LeaveSignal counts below start from zero.
    heard.clear();
    slots->leaveSuccess({});
    EXPECT_EQ(count("LeaveSignal"), 0) << "on the next frame";
    frame();
    EXPECT_EQ(count("LeaveSignal"), 1);
}

TEST_F(SlotsTemplateMediatorBonusTest, a_refund_shows_the_refund_pop_up_and_a_visible_finished_view_is_closed) {
    spec->tournament = true;
    toIdle();
    bank->id = 77;
    // Having this callback set is what marks the finished view as showing; its body does not
    // matter. The flow is then expected to close that view on entering the end state.
    bar().tournamentFinished = [] {};
    auto reward = std::make_shared<TournamentPendingReward>();
    reward->gameId = 77;
    // The flag alone decides which pop-up appears: the game id matches just as it does for an
    // award.
    reward->refund = true;
    slotsPlayer->pendingRewards->push_back(reward);
    // Idle hears the end and goes there itself.
    bank->setState(std::string("TOURNAMENT_ENDED"));
    ASSERT_EQ(state(), "tournament_ended");
    EXPECT_EQ(called("closeTournamentFinished"), 1);
    frame();
    EXPECT_EQ(called("showTournamentRefund"), 1);
    EXPECT_EQ(called("showTournamentAward"), 0);
}

// --- Mirrored server variables ---

struct TriggerCase {
    // The name becomes part of the test's name, so it may hold only letters, digits and
    // underscores, and it must be unique in the suite.
    const char* name;
    // Several triggers can be joined with "|", as the last case does.
    const char* triggers;
    // An empty string means that the variable has no client name. The pointer itself must not be
    // null, because the test reads its first character.
    const char* clientVar;
    // What the client value reads after a first refresh with 5, a marker of -1 and a second
    // refresh with 5 again: -1 means not written the second time.
    double afterSecond;
    // When this is false, the marker of -1 must survive the first refresh.
    bool writtenFirst;
};
class TriggerTest : public SlotsTemplateMediatorBonusTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, a_refresh_writes_the_client_value_as_its_triggers_say) {
    const TriggerCase& c = GetParam();
    toIdle();
    // Each call builds a new answer with a new variable object. A repeated 5 can therefore be
    // recognized only through what the mediator keeps between refreshes. With "onchange" the first
    // 5 is written and the second is not; with "onsame" it is the other way round.
    auto answerWith = [&](double value) {
        auto r = std::make_shared<SlotsBetResponse>();
        r->endingChips = 4200;
        r->payout = 30;
        r->freeSpinsRemaining = 3;
        r->freeSpinsAwarded = 4;
        auto v = std::make_shared<SpinResponseVariable>();
        v->serverVar = "meter";
        v->clientVar = c.clientVar;
        v->triggerFlags = c.triggers;
        v->setTriggerBitflags(c.triggers);
        v->currentValue = value;
        r->spinResponseVariables = {v};
        return r;
    };
    // Without a client name the test still watches "Meter", to show that nothing is written there.
    const std::string client = *c.clientVar ? c.clientVar : "Meter";
    view->setContextValue(client, Value(-1));
    mediator->setSpinResponse(answerWith(5));
    mediator->refreshSpinResponseVariables();
    // The fallback of -99 tells a missing or non-numeric value apart from the untouched marker of
    // -1.
    EXPECT_EQ(view->getContextValue(client).asNumber().value_or(-99), c.writtenFirst ? 5 : -1);
    view->setContextValue(client, Value(-1));
    mediator->setSpinResponse(answerWith(5));
    mediator->refreshSpinResponseVariables("onResponseReceived");
    EXPECT_EQ(view->getContextValue(client).asNumber().value_or(-99), c.afterSecond);
    // Two refreshes of the same variable share one cache entry, and a variable without a client
    // name is cached too.
    EXPECT_EQ(mediator->spinResponseVariablesCache().size(), 1u);
    // These four fields of the answer reach the context in every case, whatever the variable's
    // triggers say.
    EXPECT_EQ(view->getContextValue("endingChips").asNumber().value_or(0), 4200);
    EXPECT_EQ(view->getContextValue("payout").asNumber().value_or(0), 30);
    EXPECT_EQ(view->getContextValue("freeSpinsRemaining").asNumber().value_or(0), 3);
    EXPECT_EQ(view->getContextValue("freeSpinsAwarded").asNumber().value_or(0), 4);
}

INSTANTIATE_TEST_SUITE_P(Triggers, TriggerTest,
                         ::testing::Values(TriggerCase{"onchange", "onchange", "Meter", -1, true},
                                           TriggerCase{"onsame", "onsame", "Meter", 5, false},
                                           TriggerCase{"oninit", "oninit", "Meter", -1, true},
                                           TriggerCase{"no_client_name", "onchange|onsame|oninit", "", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotsTemplateMediatorBonusTest, without_an_answer_the_stored_machine_state_gives_the_values_and_nothing_else) {
    auto meter = std::make_shared<SpinResponseVariable>();
    meter->serverVar = "meter";
    meter->clientVar = "Meter";
    meter->setTriggerBitflags("default");
    auto absent = std::make_shared<SpinResponseVariable>();
    absent->serverVar = "level";
    absent->clientVar = "Level";
    absent->setTriggerBitflags("default");
    // Here the variables come from the machine's spec, since there is no answer to bring them.
    spec->spinResponseVariables = {meter, absent};
    toIdle();
    slotsPlayer->slotsPlayer = std::make_shared<SlotsPlayer>();
    auto stored = Object::make();
    stored->set("meter", Value(12));
    stored->set("level", Value::null());
    // The stored state is keyed by the machine's id written as decimal text.
    slotsPlayer->slotsPlayer->themeState[std::to_string(SPEC_ID)] = Value(stored);
    mediator->setSpinResponse(nullptr);
    mediator->refreshSpinResponseVariables("onStateChange");
    EXPECT_EQ(view->getContextValue("Meter").asNumber().value_or(0), 12);
    EXPECT_TRUE(view->getContextValue("Level").isNullish()) << "a null server value is skipped";
    // The cache key joins the server and client names as "(server.client)". The skipped "level"
    // gets no entry, which is why the size stays at 1.
    EXPECT_EQ(mediator->spinResponseVariablesCache().count("(meter.Meter)"), 1u);
    EXPECT_EQ(mediator->spinResponseVariablesCache().size(), 1u);
    EXPECT_TRUE(view->getContextValue("payout").isNullish()) << "nothing else is written";
}

// --- Level and competition ---

TEST_F(SlotsTemplateMediatorBonusTest, a_level_up_answer_takes_its_bet_list_from_the_selected_bet) {
    toIdle();
    bar().currentLineBet = 250;
    // The first change comes while no answer is held, so there is no list to take and the bar is
    // left alone.
    mediator->levelChanged(5);
    EXPECT_EQ(called("initDefaultLineBet"), 0) << "no answer, no list";
    auto r = std::make_shared<SlotsBetResponse>();
    r->validLineBets = std::vector<double>{100, 250, 500, 1000};
    mediator->setSpinResponse(r);
    // This time the change arrives through the player's own signal, which shows that the mediator
    // listens to it.
    slotsPlayer->onLevelChanged().dispatch(6);
    // The default is the bet selected on the bar, 250, and not the first entry of the list, 100.
    EXPECT_EQ(slotsPlayer->defaultLineBet, 250);
    EXPECT_EQ(slotsPlayer->validLineBets, (std::vector<double>{100, 250, 500, 1000}));
    EXPECT_EQ(called("initDefaultLineBet"), 1);
}

TEST_F(SlotsTemplateMediatorBonusTest, a_payout_raises_the_competition_score_from_the_last_one) {
    toIdle();
    auto competition = std::make_shared<CompetitionSummary>();
    auto me = std::make_shared<CompetitionPlayer>();
    me->playerId = std::string("p1");
    me->score = 400;
    competition->place = 1;
    competition->players = {me};
    slotsPlayer->setCompetition(competition);
    // The update works on the player's own entry in the competition, so the test first makes sure
    // that "p1" is recognized as that entry.
    ASSERT_EQ(slotsPlayer->competitionPlayer(), me);
    bar().countUpDuration = 3;
    mediator->updateCompetitionPlayer(250);
    // The old score is kept as the start of the count-up and the new one is 400 + 250 = 650. The
    // duration is taken from the bar, so both count for the same 3 s.
    EXPECT_EQ(me->lastScore, 400);
    EXPECT_EQ(me->score, 650);
    EXPECT_EQ(me->bangUpDuration, 3);
}

}  // namespace
}  // namespace lumi::testing
