// The slot flow controller: its machine, the help-button rule, the moves of the machine,
// intro and idle, the paytable state.
#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/statemachine/TransitionController.h"
#include "platform/value/Object.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/states/slots/SlotsBaseSpinState.h"
#include "slots/states/slots/SlotsBigWinState.h"
#include "slots/states/slots/SlotsQuickStopRequestedState.h"
#include "slots/states/slots/SlotsShowPaylinesState.h"
#include "src/slotscreen/support/SlotFlowBed.h"

namespace lumi::testing {
namespace {

// The tests drive the flow in two steps, openFlow() for the layout and intro() for the way into
// idle. A test that has to change something after the layout but before idle is entered calls the
// two itself; the others go through toIdle().
class SlotsTemplateMediatorTest : public SlotFlowBed {
protected:
    // Laid out and through the intro, standing in idle.
    void toIdle() {
        // Whatever idle or the intro reads on entry, such as chips, the tournament flag or the
        // recorded players, has to be set before this call, because the intro is already over when
        // it returns.
        openFlow();
        ASSERT_TRUE(mediator);
        intro();
    }
    // Gives "none" for a null payload, a payload without a body and a body that is not an Object,
    // while an Object whose page does not read as a number gives "-1". The two results keep a
    // missing body apart from a bad page.
    std::string pageOf(const std::shared_ptr<StatePayload>& payload) {
        auto body = payload && payload->hasBody() ? payload->body().asObject() : nullptr;
        return body ? std::to_string(static_cast<int>(body->get("page").asNumber().value_or(-1))) : "none";
    }
};

// The names are gathered in the order forAllStates visits them and compared as one vector, so a
// state that is added, dropped or moved fails here. The casts then pin the class behind the states
// that need special behaviour.
TEST_F(SlotsTemplateMediatorTest, the_machine_holds_the_22_states_in_order_with_their_classes_and_stands_in_intro) {
    openFlow();
    ASSERT_TRUE(mediator);
    const std::vector<std::string> names = {
        "intro", "idle", "bet_spin", "quick_stop_requested", "nudge", "nudge_award", "check_award",
        "waiting_for_free_spins", "free_spins_intro", "free_spins_spin", "free_spins_show_paylines", "free_spins_summary",
        "big_win", "show_paylines", "waiting_for_bonus_game", "bonus_game_intro", "bonus_game", "bonus_game_summary",
        "bonus_game_outro", "continue_auto_spins", "show_paytable", "tournament_ended"};
    std::vector<std::string> built;
    mediator->machine()->forAllStates([&](VTGState& s) { built.push_back(s.name()); });
    EXPECT_EQ(built, names);
    auto& m = *mediator->machine();
    EXPECT_TRUE(std::dynamic_pointer_cast<SlotsBaseSpinState>(m.getState("bet_spin")));
    EXPECT_TRUE(std::dynamic_pointer_cast<SlotsBaseSpinState>(m.getState("free_spins_spin")));
    EXPECT_TRUE(std::dynamic_pointer_cast<SlotsQuickStopRequestedState>(m.getState("quick_stop_requested")));
    // These states need their highlightOutcomesHandler filled in by the time the layout is done,
    // so the handler itself is tested here and not just the class.
    EXPECT_TRUE(std::dynamic_pointer_cast<SlotsBigWinState>(m.getState("big_win"))->highlightOutcomesHandler);
    for (const char* paylines : {"show_paylines", "free_spins_show_paylines"})
        EXPECT_TRUE(std::dynamic_pointer_cast<SlotsShowPaylinesState>(m.getState(paylines))->highlightOutcomesHandler);
    EXPECT_EQ(state(), "intro") << "even after the layout completed";
    // The machine and the context disagree on purpose: the machine already stands in intro, but
    // the context names no state until a handler has run.
    EXPECT_EQ(contextState(), "<none>") << "no handler ran";
    EXPECT_EQ(slots->responseClass, &SlotsBetResponse::classInfo());
}

// Idle is still passed through: it ends up on the return stack, so a return from the free spin
// intro leads back to it.
TEST_F(SlotsTemplateMediatorTest, pending_free_spins_push_the_free_spin_intro_over_idle) {
    openFlow();
    // Set after the layout and before the intro, which shows that a count arriving this late still
    // diverts the flow.
    bank->getFreeSpins(SPEC_ID)->spins = 1;  // one is enough
    intro();
    EXPECT_EQ(state(), "free_spins_intro");
    EXPECT_EQ(contextState(), "free_spins_intro");
    EXPECT_EQ(mediator->machine()->controller()->returnStack(), std::deque<std::string>{"idle"});
    EXPECT_FALSE(bar().helpEnabled) << "no paytable subscription there";
}

// One machine walks through the whole table, so each row starts where the row before it ended. The
// help button and the mystery button share one expected value because both follow the same
// subscription.
TEST_F(SlotsTemplateMediatorTest, the_help_button_and_mystery_button_follow_the_paytable_subscription_of_each_state) {
    openFlow();
    view->payoutView()->setHasMysteryJackpotButton(true);
    intro();
    struct Step {
        const char* action;
        const char* state;
        bool help;
    };
    // The RETURN rows bring the flow back to idle, from which the next action is asked for. They
    // also show that the buttons come back after a state that had them off. The paytable state
    // itself has them off too, since a paytable that is open takes no further request.
    for (const Step& s : {Step{"bet_spin", "bet_spin", false}, Step{"RETURN", "idle", true},
                          Step{"show_paytable", "show_paytable", false}, Step{"RETURN", "idle", true},
                          Step{"continue_auto_spins", "continue_auto_spins", false}}) {
        SCOPED_TRACE(s.action);
        mediator->changeState(s.action, "test");
        EXPECT_EQ(state(), s.state);
        EXPECT_EQ(contextState(), s.state);
        EXPECT_EQ(bar().helpEnabled, s.help);
        EXPECT_EQ(view->payoutView()->mysteryJackpotButtonEnabled(), s.help);
    }
}

TEST_F(SlotsTemplateMediatorTest, return_enters_idle_again_and_runs_its_handler_again) {
    toIdle();
    // Taken after the first entry into idle, so that the exact step of one shows that the return
    // ran the handler once more, neither skipping nor doubling it.
    const int before = bar().otherControlsEnabled;
    mediator->changeState("bet_spin", "test");
    EXPECT_EQ(mediator->machine()->controller()->returnStack(), std::deque<std::string>{"idle"}) << "a push";
    mediator->popState("test");
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(bar().otherControlsEnabled, before + 1);
}

// Two ways for a move to fail: a guard of the target refuses it, or the current state has no such
// move. In both the machine and the context must still agree on idle afterwards.
TEST_F(SlotsTemplateMediatorTest, a_cancelled_or_undefined_move_leaves_the_flow_and_current_state_where_they_were) {
    toIdle();
    auto spin = mediator->machine()->getState("bet_spin");
    // The guard runs before the target is entered, so a cancel from inside it stops the move while
    // idle is still the current state.
    spin->enteringGuard().add([this](const std::shared_ptr<StatePayload>&) {
        mediator->cancelStateChange("not_enough_chips");
    });
    std::vector<std::string> cancels;
    // The refusal is listened for on idle, the state that was to be left, and not on bet_spin,
    // which was never entered. It carries the reason given to cancelStateChange.
    mediator->machine()->getState("idle")->cancelled().add(
        [&](const std::string& reason, const std::shared_ptr<StatePayload>&) { cancels.push_back(reason); });
    mediator->changeState("bet_spin", "test");
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(contextState(), "idle");
    EXPECT_EQ(cancels, std::vector<std::string>{"not_enough_chips"});

    // Idle defines no "nudge": reported once, nothing moves.
    const auto reportsBefore = reports->uncaught.size();
    mediator->changeState("nudge", "test");
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(contextState(), "idle");
    EXPECT_EQ(reports->uncaught.size(), reportsBefore + 1);
}

// An asynchronous move belongs to the state that asked for it: it runs on the next tick if that
// state is still current and is dropped if the state has been left. The second half follows the
// bodies a move can carry into the entered signal.
TEST_F(SlotsTemplateMediatorTest, asynchronous_moves_run_on_the_next_tick_of_the_state_and_die_with_it) {
    toIdle();
    std::vector<std::string> pages;
    // Stays connected for the whole test and notes one page per entry. The asynchronous move has
    // no body and gives "none"; the plain object and the ready payload around the same object each
    // give "3".
    mediator->machine()->getState("show_paytable")->entered().add(
        [&](const std::shared_ptr<StatePayload>& p) { pages.push_back(pageOf(p)); });

    mediator->changeStateAsync("show_paytable", "test");
    EXPECT_EQ(state(), "idle") << "not inside the call";
    tick();
    EXPECT_EQ(state(), "show_paytable");
    EXPECT_EQ(contextState(), "show_paytable");

    // A return asked for, then the state left first: dropped.
    mediator->popStateAsync("test");
    // This leaves the paytable before the queued return has run. If that return outlived its
    // state, the tick below would pop bet_spin and the flow would stand in idle.
    mediator->popState("test");
    mediator->changeState("bet_spin", "test");
    tick();
    EXPECT_EQ(state(), "bet_spin");

    // Bodies: an object, a StatePayload as it is, none.
    mediator->popState("test");
    auto page = Object::make();
    page->set("page", Value(3));
    mediator->changeState("show_paytable", "test", Value(page));
    mediator->popState("test");
    auto wrapped = std::make_shared<StatePayload>(Value(page));
    std::shared_ptr<StatePayload> received;
    auto c = mediator->machine()->getState("show_paytable")->entered().add(
        [&](const std::shared_ptr<StatePayload>& p) { received = p; });
    // A body that is already a StatePayload must not be wrapped a second time. Comparing the
    // shared pointers proves that the listener got the very same object, not one with equal
    // contents.
    mediator->changeState("show_paytable", "test", Value(std::static_pointer_cast<HostObject>(wrapped)));
    EXPECT_EQ(received, wrapped);
    EXPECT_EQ(pages, (std::vector<std::string>{"none", "3", "3"}));
}

// Follows a request through its full round: the signal, the move on the next tick with the page as
// its body, the closing signal and the return to idle.
TEST_F(SlotsTemplateMediatorTest, a_paytable_request_in_idle_opens_the_paytable_state_and_its_close_returns) {
    toIdle();
    std::vector<std::string> pages;
    mediator->machine()->getState("show_paytable")->entered().add(
        [&](const std::shared_ptr<StatePayload>& p) { pages.push_back(pageOf(p)); });
    // The blocker is up and the meter holds 77 before the request, so that the later checks have
    // something to change or to keep. Clearing the heard list leaves just the signals that the
    // request causes.
    view->showReelBlocker(true);
    bar().winAmount = 77;
    heard.clear();
    showPaytable->dispatch(2);
    EXPECT_EQ(state(), "idle");
    tick();
    EXPECT_EQ(state(), "show_paytable");
    EXPECT_EQ(pages, std::vector<std::string>{"2"});
    EXPECT_EQ(bar().winAmount, 77) << "the highlights end, the win shown stays";
    // The signal is heard twice, once from the dispatch above and once when the paytable opens.
    // The second one must not open another paytable, which the single "idle" on the return stack
    // confirms.
    EXPECT_EQ(heard, (std::vector<std::string>{"ShowPaytableSignal 2", "ShowPaytableSignal 2"})) << "asked, then shown";
    EXPECT_EQ(mediator->machine()->controller()->returnStack(), std::deque<std::string>{"idle"});
    EXPECT_NE(std::find(slots->calls.begin(), slots->calls.end(), "keepAlive"), slots->calls.end());
    EXPECT_FALSE(bar().helpEnabled);

    signal("PaytableClosedSignal")->dispatch();
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(bar().calls.back(), "showControls") << "leaving hides the blocker and shows the bar's controls";
    // The first close has already returned to idle, so a second one has nothing left to close and
    // must leave the flow alone.
    signal("PaytableClosedSignal")->dispatch();
    EXPECT_EQ(state(), "idle") << "heard once";

    // Where nothing subscribes, the request does nothing to the flow.
    mediator->changeState("bet_spin", "test");
    showPaytable->dispatch(1);
    tick();
    EXPECT_EQ(state(), "bet_spin");
}

// Here the tournament is over before idle is entered. Idle still finishes its entry and leaves for
// tournament_ended a tick later, which gives the test a moment to look at idle and press the spin
// button in vain.
TEST_F(SlotsTemplateMediatorTest, an_ended_tournament_asks_for_its_end_on_the_next_tick_and_wires_no_spin) {
    spec->tournament = true;
    bank->setState(std::string("TOURNAMENT_ENDED"));
    toIdle();
    EXPECT_EQ(state(), "idle");
    EXPECT_TRUE(bar().helpEnabled) << "the paytable request is wired all the same";
    bar().spinButtonSignal().dispatch();
    EXPECT_EQ(state(), "idle");
    tick();
    EXPECT_EQ(state(), "tournament_ended");
    EXPECT_EQ(mediator->machine()->controller()->returnStack(), std::deque<std::string>{"idle"});
}

// The counterpart of the test before: idle already stands when the state changes, so the move
// happens inside setState and no tick is needed.
TEST_F(SlotsTemplateMediatorTest, the_game_state_turning_to_ended_in_idle_pushes_the_tournament_end_at_once) {
    toIdle();
    bank->setState(std::string("TOURNAMENT_ENDED"));
    EXPECT_EQ(state(), "tournament_ended");
    EXPECT_EQ(contextState(), "tournament_ended");
}

// The second check comes while level 5 is still showing and must do nothing. Calling the done
// function that came with the signal ends the showing and lets the next check go ahead.
TEST_F(SlotsTemplateMediatorTest, pending_level_ups_show_one_at_a_time) {
    openFlow();
    for (int level : {5, 6}) {
        auto award = std::make_shared<LevelUpPendingAward>();
        award->level = level;
        // The dates rise with the level, 5 before 6, so level 5 is the first award both by date
        // and by place in the list.
        award->created = Date{static_cast<double>(level)};
        slotsPlayer->pendingRewards->push_back(award);
    }
    std::vector<int> shown;
    std::vector<Value> dones;
    showLevelUp->add([&](const ValueList& v) {
        shown.push_back(v[0].asHost<LevelUpPendingAward>()->level);
        dones.push_back(v[1]);
    });
    mediator->checkPendingRewards();
    mediator->checkPendingRewards();
    EXPECT_EQ(shown, std::vector<int>{5});
    dones.back().asHost<FunctionValue>()->call({});
    mediator->checkPendingRewards();
    // Level 5 comes again because done ends just the showing; nothing here takes the award out of
    // pendingRewards.
    EXPECT_EQ(shown, (std::vector<int>{5, 5})) << "the next check shows the first waiting award again";
}

TEST_F(SlotsTemplateMediatorTest, layout_complete_sets_the_machine_up_for_a_first_time_player_and_ends_the_keep_alive) {
    slotsPlayer->ftue = true;
    slotsPlayer->hasFtueSpins = true;
    // The callback never calls its Done, so this popup cannot leave the queue by finishing. If it
    // is gone after openFlow(), the layout removed it.
    popups->enqueue("Stale", [](PopupQueue::Done) {});
    std::vector<std::string> themes;
    // Connected before openFlow(), because the signal is sent while the layout completes.
    signal("SlotsThemeEnteredSignal")->add([&](const ValueList& v) { themes.push_back(std::string(*v[0].asString())); });
    openFlow();
    EXPECT_EQ(themes, std::vector<std::string>{"LuckyReels"});
    EXPECT_EQ(bar().spinText, "{UI.slots_spin}");
    EXPECT_FALSE(bar().nonFtueContentShown);
    EXPECT_FALSE(popups->isInQueue("Stale"));
    EXPECT_TRUE(mediator->processingActions());
    bool sitComplete = false;
    // A match at position 0 tests the start of the line, so whatever follows the 7 in the log line
    // is left open.
    for (const auto& line : bed.bed.log.lines) sitComplete |= line.rfind("stat Funnel/ftue sit_complete 7 ", 0) == 0;
    EXPECT_TRUE(sitComplete);
    EXPECT_EQ(mediator->playsAfterSit(), 0);
    // Lets a long stretch pass, in which a loading keep-alive that was still running would show up
    // among the calls.
    frame(310);
    EXPECT_TRUE(std::find(slots->calls.begin(), slots->calls.end(), "keepAlive") == slots->calls.end())
        << "the loading keep-alive ended with the layout";
}

// --- Tables: one fresh screen per case ---

struct IdleCase {
    // Becomes the suffix of the generated test name, so it has to be unique within its table and
    // made of letters, digits and underscores. The same holds for the other case tables below.
    const char* name;
    bool tournament;
    bool canChangeBet;
};
class IdleTest : public SlotsTemplateMediatorTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleTest, the_intro_ends_in_idle_with_the_bar_ready_and_the_help_button_enabled) {
    const IdleCase& c = GetParam();
    spec->tournament = c.tournament;
    spec->tournamentStartingCredits = 10000;
    toIdle();
    auto& b = bar();
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(contextState(), "idle");
    EXPECT_EQ(b.intros, 1);
    EXPECT_TRUE(b.helpEnabled);
    EXPECT_TRUE(b.spinEnabled);
    EXPECT_EQ(b.spinText, "{UI.slots_spin}");
    EXPECT_TRUE(b.gameControlsShown);
    EXPECT_TRUE(b.betControlsEnabled);
    EXPECT_TRUE(b.spinControlsEnabled);
    // A tournament uses the free spin controls for its own spin count, so they are shown and
    // pinned there although no free spins are pending.
    EXPECT_EQ(b.freeSpinControlsShown, c.tournament);
    EXPECT_EQ(b.freeSpinControlsPinned, c.tournament);
    EXPECT_TRUE(b.controlsShown);
    EXPECT_FALSE(b.skipShown);
    EXPECT_GE(b.otherControlsEnabled, 1);
    // The bet controls are enabled on both kinds of machine; it is canChangeBet() that tells the
    // tournament, with its fixed bet, apart.
    EXPECT_EQ(b.canChangeBet(), c.canChangeBet);
    EXPECT_EQ(view->getContextValue("gameMode").asString().value_or(""), "Base");
    EXPECT_NE(std::find(heard.begin(), heard.end(), "CheckChallengeProgressSignal"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "SlotsThemeEnteredSignal"), heard.end());
}

INSTANTIATE_TEST_SUITE_P(Machines, IdleTest,
                         ::testing::Values(IdleCase{"ordinary", false, true}, IdleCase{"tournament", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first three fields set up the player's own record, the last two are what the bar must show.
// With recorded false the payout is not used.
struct TournamentCase {
    const char* name;
    bool recorded;
    double payout;
    double meter;
    int popups;
};
class TournamentIntroTest : public SlotsTemplateMediatorTest, public ::testing::WithParamInterface<TournamentCase> {};

TEST_P(TournamentIntroTest, a_tournament_intro_counts_the_spins_used_and_shows_the_payout_so_far) {
    const TournamentCase& c = GetParam();
    spec->tournament = true;
    spec->tournamentStartingCredits = 10000;
    spec->betMultiplier = 1;
    slotsPlayer->setTournamentChips(7000);
    std::map<std::string, std::shared_ptr<SlotMachinePlayer>> players;
    // Another player's payout of 900 is there in each row. In the missing_player row the meter
    // must stay at 0 and not pick up that number.
    auto other = std::make_shared<SlotMachinePlayer>();
    other->setUserId("p2");
    other->payout = 900;
    players["p2"] = other;
    if (c.recorded) {
        auto own = std::make_shared<SlotMachinePlayer>();
        own->setUserId("p1");
        own->payout = c.payout;
        players["p1"] = own;
    }
    bank->syncPlayers(players);
    toIdle();
    // 10000 / 100 - 7000 / 100 of 10000 / 100.
    EXPECT_EQ(bar().freeSpinsUsed, 30);
    EXPECT_EQ(bar().freeSpinsTotal, 100);
    EXPECT_EQ(bar().winAmount, c.meter);
    // The meter pops up just for a payout above zero: 1 is enough for one popup, while 0 and a
    // missing record give none.
    EXPECT_EQ(bar().winMeterPopups, c.popups);
}

INSTANTIATE_TEST_SUITE_P(Players, TournamentIntroTest,
                         ::testing::Values(TournamentCase{"payout", true, 2500, 2500, 1},
                                           TournamentCase{"least_payout", true, 1, 1, 1},
                                           TournamentCase{"no_payout", true, 0, 0, 0},
                                           TournamentCase{"missing_player", false, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OfferCase {
    const char* name;
    double chips;
    int plays;
    bool spin;
    int stores;
    std::vector<std::string> promotions;
};
class OfferTest : public SlotsTemplateMediatorTest, public ::testing::WithParamInterface<OfferCase> {
protected:
    int stores() const { return static_cast<int>(std::count(heard.begin(), heard.end(), "ShowStoreSignal")); }
};

// Entering idle starts a delay of half a second, after which the balance and the plays since
// sitting down decide what is offered. Starting a spin within the delay drops the offers.
TEST_P(OfferTest, idle_offers_the_store_and_the_promotions_half_a_second_later_unless_a_spin_starts) {
    const OfferCase& c = GetParam();
    slotsPlayer->setChips(c.chips);
    openFlow();
    // Set after the layout, which leaves the count at 0, and before the intro leads into idle.
    mediator->setPlaysAfterSit(c.plays);
    intro();
    heard.clear();
    if (c.spin) bar().spinButtonSignal().dispatch();
    // Four frames and then two more put the checks at 0.4 s and 0.6 s, on either side of the half
    // second.
    frame(4);
    EXPECT_EQ(stores(), 0) << "not before 0.5 s";
    EXPECT_TRUE(promotions->shown.empty());
    frame(2);
    EXPECT_EQ(stores(), c.stores);
    EXPECT_EQ(promotions->shown, c.promotions);
    // The store still showing: a second offer is not queued again.
    if (c.stores) {
        mediator->popState("test");
        // Going out to bet_spin and back enters idle afresh, and six frames pass the delay again,
        // so an offer queued twice would be counted as a second store.
        mediator->changeState("bet_spin", "test");
        mediator->popState("test");
        frame(6);
        EXPECT_EQ(stores(), 1);
    }
}

// The bet is 100: a balance of 50 brings the store, exactly 100 does not. One play since sitting
// down brings the promotions, unless the store is in front of them.
INSTANTIATE_TEST_SUITE_P(Balances, OfferTest,
                         ::testing::Values(OfferCase{"broke", 50, 0, false, 1, {}},
                                           OfferCase{"after_a_spin", 1000, 1, false, 0, {"game_over bust"}},
                                           // The store holds the queue until it closes, so the promotions wait behind it.
                                           OfferCase{"broke_after_a_spin", 50, 1, false, 1, {}},
                                           // A spin the balance pays for: a refused one queues the store itself.
                                           OfferCase{"spin_within_the_delay", 1000, 1, true, 0, {}},
                                           OfferCase{"can_pay", 100, 0, false, 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AffordCase {
    const char* name;
    bool tournament;
    double chips;
    double tournamentChips;
    bool affordable;
};
class AffordTest : public SlotsTemplateMediatorTest, public ::testing::WithParamInterface<AffordCase> {};

// In the two refused rows the other balance is 1000, so reading the wrong one would make the spin
// affordable and fail the row. Exactly 100 pays for the bet and 99 does not.
TEST_P(AffordTest, a_spin_is_affordable_from_the_balance_of_the_machine_kind) {
    const AffordCase& c = GetParam();
    spec->tournament = c.tournament;
    slotsPlayer->setChips(c.chips);
    slotsPlayer->setTournamentChips(c.tournamentChips);
    openFlow();
    EXPECT_EQ(mediator->canAffordSpin(), c.affordable);
}

INSTANTIATE_TEST_SUITE_P(Balances, AffordTest,
                         ::testing::Values(AffordCase{"chips_at_the_bet", false, 100, 0, true},
                                           AffordCase{"chips_below", false, 99, 1000, false},
                                           AffordCase{"tournament_chips_at_the_bet", true, 0, 100, true},
                                           AffordCase{"tournament_chips_below", true, 1000, 99, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first four flags set up the player and the last spin response, the next two are the expected
// bar and player afterwards, and events lists the stat lines the check must add, in order.
struct FtueCase {
    const char* name;
    bool ftue, hasSpins, answer, complete;
    bool contentShown, spinsLeft;
    std::vector<std::string> events;
};
class FtueTest : public SlotsTemplateMediatorTest, public ::testing::WithParamInterface<FtueCase> {};

TEST_P(FtueTest, the_first_time_check_records_the_play_and_ends_the_tutorial_spins) {
    const FtueCase& c = GetParam();
    slotsPlayer->ftue = c.ftue;
    slotsPlayer->hasFtueSpins = c.hasSpins;
    slotsPlayer->setHasSeenLobby(true);
    openFlow();
    // Forced off so that a true afterwards can come from the check alone and not from the layout.
    bar().nonFtueContentShown = false;
    if (c.answer) {
        auto answer = std::make_shared<SlotsBetResponse>();
        answer->ftueSpinCount = 3;
        answer->ftueSpinsComplete = c.complete;
        mediator->setSpinResponse(answer);
    }
    // The layout may already have logged stat lines of its own, so just the lines added from here
    // on are compared.
    const auto before = bed.bed.log.lines.size();
    mediator->checkFtueComplete();
    EXPECT_EQ(bar().nonFtueContentShown, c.contentShown);
    EXPECT_EQ(slotsPlayer->hasFtueSpins, c.spinsLeft);
    std::vector<std::string> events;
    for (auto i = before; i < bed.bed.log.lines.size(); ++i)
        if (bed.bed.log.lines[i].rfind("stat ", 0) == 0) events.push_back(bed.bed.log.lines[i]);
    EXPECT_EQ(events, c.events);
}

// The tutorial ends in two ways. A response marked complete logs play_end with the spin count 3,
// then spins_complete, and clears hasFtueSpins; a player whose spins were already used up gets the
// content back with nothing logged. Without a response, or with one not yet complete, the content
// stays hidden.
INSTANTIATE_TEST_SUITE_P(
    Players, FtueTest,
    ::testing::Values(FtueCase{"not_first_time", false, true, true, true, true, true, {}},
                      FtueCase{"no_answer_yet", true, true, false, false, false, true, {}},
                      FtueCase{"still_spinning", true, true, true, false, false, true, {"stat Funnel/ftue play_end 7 3"}},
                      FtueCase{"spins_complete",
                               true,
                               true,
                               true,
                               true,
                               true,
                               false,
                               {"stat Funnel/ftue play_end 7 3", "stat Funnel/ftue spins_complete 7 1"}},
                      FtueCase{"spins_used_up", true, false, false, false, true, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumi::testing
