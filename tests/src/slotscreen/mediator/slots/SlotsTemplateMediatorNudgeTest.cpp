// The nudge steps of a spin, locked reels, the wait of a spin for the pop-ups, and auto play.
#include <gtest/gtest.h>

#include "core/util/PopupQueue.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/statemachine/TransitionController.h"
#include "platform/value/Object.h"
#include "slots/util/ReelEngine.h"
#include "src/slotscreen/support/SpinFlowBed.h"

namespace lumi::testing {
namespace {

// Builds a timeline of state entries: noteEntries stamps each entry with the frame counter, and
// run is what advances that counter. A plain frame() moves the flow but not the counter, so tests
// that measure distances between entries must step with run.
class SlotsTemplateMediatorNudgeTest : public SpinFlowBed {
protected:
    // Each entry of these states as "<frame> <state> <index>".
    void noteEntries(std::initializer_list<const char*> names) {
        // Needs the machine, so call it after toIdle. The name is copied into a string because the
        // listener keeps it beyond this loop. A payload without an object body, or without a
        // numeric index, is noted as index 0.
        for (const char* name : names) {
            std::string n = name;
            mediator->machine()->getState(name)->entered().add([this, n](const std::shared_ptr<StatePayload>& p) {
                auto body = p && p->hasBody() ? p->body().asObject() : nullptr;
                const int index = body ? static_cast<int>(body->get("index").asNumber().value_or(0)) : 0;
                entries.push_back({frames, n, index});
            });
        }
    }
    void run(int count) {
        for (int i = 0; i < count; ++i) {
            // The counter goes up after the frame, so an entry made during the first frame is
            // stamped 0. The distance between two entries is not affected.
            frame();
            ++frames;
        }
    }
    static std::shared_ptr<SlotsOutcome> win(double payout) {
        auto o = std::make_shared<SlotsOutcome>();
        o->payout = payout;
        o->outcome = "win";
        return o;
    }
    struct Entry {
        int frame;
        std::string state;
        int index;
    };
    std::vector<Entry> entries;
    int frames = 0;
};

TEST_F(SlotsTemplateMediatorNudgeTest, two_nudge_steps_walk_nudge_and_award_in_turn_half_a_second_apart_then_the_award_check) {
    toIdle();
    noteEntries({"nudge", "nudge_award", "check_award"});
    press();
    // Step 0 moves reel 1 and wins 40; step 1 moves nothing.
    auto r = answer(0, {{0, 1, 0, 0, 0}, {0, 0, 0, 0, 0}});
    r->nudgeOutcomes[0]->outcomes = {win(40)};
    answerWith(r);
    // The meter starts at 10, so the 50 expected at the end is 10 + 40 and shows that the payout
    // is added to the meter rather than replacing it.
    bar().winAmount = 10;
    // Stops at the award check or after 300 frames, so a flow that gets stuck fails at the size
    // check instead of hanging.
    for (int i = 0; i < 300 && (entries.empty() || entries.back().state != "check_award"); ++i) run(1);
    ASSERT_EQ(entries.size(), 6u);
    // With two steps the indexes in use are 0 and 1. The walk still enters "nudge" with index 2,
    // finds no such step and goes on to the award check, which carries no index and so reads as 0.
    const std::vector<std::pair<std::string, int>> walk = {{"nudge", 0},       {"nudge_award", 0}, {"nudge", 1},
                                                           {"nudge_award", 1}, {"nudge", 2},       {"check_award", 0}};
    for (std::size_t i = 0; i < walk.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].state, walk[i].first);
        EXPECT_EQ(entries[i].index, walk[i].second);
    }
    EXPECT_EQ(engine()->outcomes().value_or(ReelEngine::Outcomes{}), r->nudgeOutcomes[0]->outcomes)
        << "the reels landed with the first step's outcomes";
    // Without reel-script rules the reels move 3 s after "nudge"; the award follows their end.
    EXPECT_GT(entries[1].frame - entries[0].frame, 30);
    // 0.5 s apart, give or take the frame in which a new state's own clock first ticks.
    EXPECT_NEAR(entries[2].frame - entries[1].frame, 5, 1) << "the meter does not count, so at once, then 0.5 s";
    EXPECT_NEAR(entries[3].frame - entries[2].frame, 5, 1) << "no reel moves for an all-zero step";
    EXPECT_NEAR(entries[4].frame - entries[3].frame, 5, 1);
    EXPECT_NEAR(entries[5].frame - entries[4].frame, 5, 1) << "past the last step";
    EXPECT_EQ(bar().winAmount, 50) << "the step's payout counts on from the meter";
}

TEST_F(SlotsTemplateMediatorNudgeTest, while_the_meter_counts_the_next_step_waits_for_its_end_and_one_press_finishes_the_count) {
    toIdle();
    noteEntries({"nudge"});
    press();
    auto r = answer(0, {{0, 0, 0, 0, 0}});
    r->nudgeOutcomes[0]->outcomes = {win(40)};
    answerWith(r);
    // Into the first award by hand, the meter counting.
    mediator->setSpinResponse(r);
    bar().bangingUp = true;
    mediator->changeState("nudge", "test");
    // The one step moves no reel, so "nudge" passes to "nudge_award" after half a second, which is
    // five frames.
    run(5);
    ASSERT_EQ(state(), "nudge_award");
    bar().calls.clear();
    // Three inputs but two calls expected: the second press of the button is ignored, while the
    // space bar is counted on its own.
    press();
    press();
    bar().spacebarSignal().dispatch();
    EXPECT_EQ(count(bar().calls, "quickBangBangupOdometer"), 2) << "the button once and the space bar once";
    // Twenty frames are four times the usual half second, so a step that ignored the count would
    // have moved on by now.
    run(20);
    EXPECT_EQ(state(), "nudge_award") << "waits for the count's end";
    // The half second starts here and not at the state's entry: four frames later the flow still
    // stands in the award, and the fifth takes it on.
    bar().targetReachedSignal().dispatch();
    run(4);
    EXPECT_EQ(state(), "nudge_award");
    run(1);
    EXPECT_EQ(state(), "nudge");
}

TEST_F(SlotsTemplateMediatorNudgeTest, an_award_step_beyond_the_answers_steps_leads_to_the_award_check) {
    toIdle();
    noteEntries({"check_award"});
    press();
    auto r = answer(0, {{0, 0, 0, 0, 0}});
    answerWith(r);
    mediator->setSpinResponse(r);
    mediator->changeState("nudge", "test");
    auto beyond = Object::make();
    // The answer holds a single step, index 0, so index 5 points past the end. The state must read
    // no award there and reach the award check within the six frames, entering it once.
    beyond->set("index", Value(5));
    mediator->changeState("nudge_award", "test", Value(beyond));
    run(6);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].state, "check_award");
}

TEST_F(SlotsTemplateMediatorNudgeTest, locked_reels_stay_still_in_the_next_spin_only) {
    toIdle();
    press();
    EXPECT_TRUE(engine()->reelLocks.empty()) << "the first spin after the layout locks nothing";
    auto locking = answer();
    auto info = std::make_shared<LockedReelInfo>();
    // Given out of order on purpose of the check: the engine is expected to receive {1, 3},
    // sorted, for the next spin.
    info->lockedNextSpin = {3, 1};
    locking->machineExtraInfo = info;
    answerWith(locking);
    for (int i = 0; i < 150 && state() != "idle"; ++i) frame();
    ASSERT_EQ(state(), "idle");
    press();
    EXPECT_EQ(engine()->reelLocks, (std::vector<int32_t>{1, 3}));
    // This answer carries no lock information, so the third spin must start with an empty list.
    // Locks that were kept instead of replaced would still show {1, 3}.
    answerWith(answer());
    for (int i = 0; i < 150 && state() != "idle"; ++i) frame();
    press();
    EXPECT_TRUE(engine()->reelLocks.empty());
}

TEST_F(SlotsTemplateMediatorNudgeTest, a_spin_asked_for_while_a_pop_up_shows_starts_once_the_queue_has_run_empty) {
    toIdle();
    PopupQueue::Done close;
    // The queue passes in a Done callback, and keeping it uncalled holds the queue busy until the
    // test decides to close the pop-up.
    popups->enqueue("Modal", [&](PopupQueue::Done done) { close = done; });
    ASSERT_TRUE(popups->waitingForModalPopup());
    press();
    EXPECT_EQ(state(), "bet_spin");
    EXPECT_EQ(spinSlots->bets, 0);
    press();
    EXPECT_EQ(state(), "bet_spin") << "the waiting state hears nothing";
    // No frame runs between this call and the checks, so the bet and the start of the reels must
    // follow directly from the queue running empty.
    close();
    EXPECT_EQ(spinSlots->bets, 1);
    EXPECT_EQ(engine()->reelState(), ReelEngine::STATE_SPINNING);
}

TEST_F(SlotsTemplateMediatorNudgeTest, a_screen_removed_while_the_spin_waits_for_the_pop_ups_drops_the_start) {
    toIdle();
    PopupQueue::Done close;
    popups->enqueue("Modal", [&](PopupQueue::Done done) { close = done; });
    press();
    view->removeFromParent();
    frame();
    // Closing the pop-up is what would start the waiting spin. The screen went first, so the
    // waiting start must already be dropped when the queue empties.
    close();
    EXPECT_EQ(spinSlots->bets, 0);
}

// --- Auto play ---

TEST_F(SlotsTemplateMediatorNudgeTest, a_long_press_starts_auto_play_which_spins_after_a_quarter_second_from_its_own_state) {
    toIdle();
    played();
    heard.clear();
    bar().spinLongPressSignal().dispatch();
    EXPECT_TRUE(bar().autoPlay);
    EXPECT_FALSE(bar().gameControlsShown);
    EXPECT_EQ(count(played(), "UI_Slots_AutoPlay"), 1);
    EXPECT_EQ(stats("Slots/autoplay enabled"), std::vector<std::string>{"stat Slots/autoplay enabled 7 1"});
    std::vector<std::string> passed;
    // The flow passes through this state within a single frame, so looking at state() after the
    // frame would miss it; the entry listener catches it.
    mediator->machine()->getState("continue_auto_spins")->entered().add(
        [&](const std::shared_ptr<StatePayload>&) { passed.push_back(state()); });
    // Two frames make 0.2 s, still short of the 0.25 s delay. The third makes 0.3 s and crosses
    // it.
    frame(2);
    EXPECT_EQ(state(), "idle");
    EXPECT_TRUE(passed.empty());
    // The auto-play state's next tick falls in the same frame as its entry.
    frame();
    EXPECT_EQ(passed, std::vector<std::string>{"continue_auto_spins"});
    EXPECT_TRUE(heardLine("CheckChallengeProgressSignal"));
    EXPECT_EQ(promotions->shown, std::vector<std::string>{"game_over bust"});
    EXPECT_EQ(state(), "bet_spin");
    // The spin was pushed from the auto-play state, so its end returns there and not to idle. That
    // return is what leads to the next automatic spin.
    EXPECT_EQ(mediator->machine()->controller()->returnStack(), std::deque<std::string>{"continue_auto_spins"});
    // Ignored while spinning; a second start records nothing more.
    bar().spinLongPressSignal().dispatch();
    EXPECT_EQ(stats("Slots/autoplay enabled").size(), 1u);
}

TEST_F(SlotsTemplateMediatorNudgeTest, a_press_within_the_quarter_second_spins_and_drops_the_move_while_auto_play_stays_on) {
    toIdle();
    bar().spinLongPressSignal().dispatch();
    // The press comes 0.1 s into the delay. Five more frames bring the time to 0.6 s, and the
    // stack still holding just "idle" shows that the delayed move didn't push a second spin.
    frame();
    press();
    frame(5);
    EXPECT_EQ(state(), "bet_spin");
    EXPECT_EQ(mediator->machine()->controller()->returnStack(), std::deque<std::string>{"idle"});
    EXPECT_TRUE(bar().autoPlay);
}

TEST_F(SlotsTemplateMediatorNudgeTest, auto_play_spins_one_after_another_until_the_stop_button_then_rests_in_idle) {
    toIdle();
    bar().spinLongPressSignal().dispatch();
    for (int spin = 1; spin <= 5; ++spin) {
        SCOPED_TRACE(spin);
        // Each round waits for the bet to go out before answering it, and the exact count fails
        // the round if a spin sends two requests.
        ASSERT_TRUE(frameUntil([&] { return spinSlots->bets == spin; }, 200));
        answerWith(answer());
    }
    // Pressed right after the fifth answer, while that spin is still running: the spin is allowed
    // to end, and what the stop prevents is the sixth.
    bar().autoplayStopSignal().dispatch();
    EXPECT_FALSE(bar().autoPlay);
    EXPECT_EQ(bar().spinText, "{UI.slots_spin}");
    EXPECT_TRUE(frameUntil([&] { return state() == "idle"; }, 200));
    frame(20);
    EXPECT_EQ(spinSlots->bets, 5) << "no spin request sent twice or after the stop";
    EXPECT_EQ(stats("Slots/autoplay disabled"), std::vector<std::string>{"stat Slots/autoplay disabled 7 1"});
}

TEST_F(SlotsTemplateMediatorNudgeTest, an_auto_spin_the_balance_cannot_pay_ends_auto_play_goes_to_idle_and_offers_the_store) {
    // Enough for one bet of 100 but not for two. The answer then sets the balance to 50, which the
    // second automatic spin can't pay.
    slotsPlayer->setChips(150);
    toIdle();
    bar().spinLongPressSignal().dispatch();
    ASSERT_TRUE(frameUntil([&] { return spinSlots->bets == 1; }, 20));
    auto r = answer();
    r->endingChips = 50;
    r->finalChips = 50;
    answerWith(r);
    // Emptied so that the store signal found below must come from the refused second spin.
    heard.clear();
    ASSERT_TRUE(frameUntil([&] { return state() == "idle"; }, 200));
    EXPECT_FALSE(bar().autoPlay);
    EXPECT_TRUE(heardLine("ShowStoreSignal"));
    EXPECT_EQ(spinSlots->bets, 1);
    EXPECT_EQ(slotsPlayer->chips(), 50);
}

// The bank state is the reason for the refusal; the last two fields are the state the flow must
// end in and whether auto play is still on there.
struct AutoCancelCase {
    const char* name;
    const char* bankState;
    const char* endsIn;
    bool autoPlayAfter;
};
class AutoCancelTest : public SlotsTemplateMediatorNudgeTest, public ::testing::WithParamInterface<AutoCancelCase> {};

TEST_P(AutoCancelTest, a_refused_auto_spin_on_a_tournament_machine_ends_auto_play_unless_the_tournament_ended) {
    const AutoCancelCase& c = GetParam();
    spec->tournament = true;
    slotsPlayer->setTournamentChips(1000);
    toIdle();
    // The end lies 60 s ahead, so the time left can't be the reason for the refusal and the bank
    // state alone decides it.
    bank->tournamentEndTime = Date{static_cast<double>(ScreenServices::clock().wallClockMs()) + 60000};
    // Idle reacts to the game state by itself. Without its listeners, setState leaves the flow
    // where it is until the auto-play state is entered by hand.
    mediator->machine()->getState("idle")->listenerManager().removeAll();
    bank->setState(std::string(c.bankState));
    bar().autoPlay = true;
    mediator->changeState("continue_auto_spins", "test");
    frame(3);
    EXPECT_EQ(state(), c.endsIn);
    EXPECT_EQ(bar().autoPlay, c.autoPlayAfter);
    EXPECT_EQ(spinSlots->bets, 0);
}

// A pending tournament sends the flow back to idle and switches auto play off. An ended one goes
// to its own state, and the flag stays as it was.
INSTANTIATE_TEST_SUITE_P(Reasons, AutoCancelTest,
                         ::testing::Values(AutoCancelCase{"pending", "WAIT_TOURNAMENT_START", "idle", false},
                                           AutoCancelCase{"ended", "TOURNAMENT_ENDED", "tournament_ended", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotsTemplateMediatorNudgeTest, the_spin_continues_after_a_presentation_with_a_return_carrying_the_answer) {
    toIdle();
    press();
    auto r = answer();
    answerWith(r);
    // The pause and the disabled controls are set by hand, so the checks below show that
    // handleSpinContinue undoes both.
    view->setPauseAutoSpin(true);
    bar().disableBetSpinControls();
    std::shared_ptr<StatePayload> back;
    // Added once the spin is under way, so the payload caught is the one of the return to idle. It
    // must hold the very answer object, compared by pointer.
    mediator->machine()->getState("idle")->entered().add([&](const std::shared_ptr<StatePayload>& p) { back = p; });
    mediator->handleSpinContinue();
    EXPECT_EQ(state(), "idle");
    EXPECT_FALSE(view->pauseAutoSpin());
    EXPECT_TRUE(bar().betControlsEnabled);
    ASSERT_TRUE(back && back->hasBody());
    EXPECT_EQ(back->body().asHost<SlotsBetResponse>(), r);
}

}  // namespace
}  // namespace lumi::testing
