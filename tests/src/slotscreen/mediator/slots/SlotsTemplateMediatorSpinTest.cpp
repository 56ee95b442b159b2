// The paid spin of the slot flow: the guard and its refusals, the start, the bet, the answer
// and the failure, the timed stop, the reel-stop sounds, the end of the reels and the quick stop.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/record/FunctionValue.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/statemachine/TransitionController.h"
#include "platform/value/Object.h"
#include "slots/util/ReelEngine.h"
#include "src/slotscreen/support/SpinFlowBed.h"

namespace lumi::testing {
namespace {

// Two helpers carry the timing checks: framesUntilState steps the flow and counts, and
// noteCheckAward catches the delay that the end of the reels hands to the award check.
class SlotsTemplateMediatorSpinTest : public SpinFlowBed {
protected:
    // Frames until the flow stands in that state, at most `limit`; the frames taken.
    int framesUntilState(const std::string& name, int limit = 120) {
        // Returns 0 when the flow already stands in the state, and the limit when it isn't
        // reached. The number alone doesn't tell success from giving up, so callers check state()
        // as well.
        int n = 0;
        while (n < limit && state() != name) {
            frame();
            ++n;
        }
        return n;
    }
    // Negative values mark what went wrong: -1 means the state was not entered, -3 that it came
    // without an object body, -2 that the body had no numeric delay. A delay of 0 is thus a real
    // result.
    double checkAwardDelay = -1;
    void noteCheckAward() {
        mediator->machine()->getState("check_award")->entered().add([this](const std::shared_ptr<StatePayload>& p) {
            auto body = p && p->hasBody() ? p->body().asObject() : nullptr;
            checkAwardDelay = body ? body->get("delay").asNumber().value_or(-2) : -3;
        });
    }
};

// --- The guard ---

struct GuardCase {
    const char* name;
    bool tournament;
    // Without a value the bank holds no game state, and the time left and the balance decide the
    // case.
    std::optional<std::string> bankState;
    double msLeft;  // to the tournament's end, by the device clock
    double chips;
    double tournamentChips;
    // The state right after the request and the state one tick later are kept apart, because a
    // refusal leaves the flow in idle at first and the move to "tournament_ended" comes with the
    // tick.
    const char* afterPress;
    const char* afterTick;
    int bets;
    // Two different answers to a balance that is too small: an ordinary machine offers the store,
    // a tournament machine plays a sound and queues the finished view.
    bool store, cantAfford;
};
class GuardTest : public SlotsTemplateMediatorSpinTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GuardTest, the_first_rule_that_holds_refuses_the_spin_takes_no_bet_and_the_flow_stays) {
    const GuardCase& c = GetParam();
    spec->tournament = c.tournament;
    slotsPlayer->setChips(c.chips);
    slotsPlayer->setTournamentChips(c.tournamentChips);
    toIdle();
    // Idle would follow the game state itself; here only the guard is asked.
    mediator->machine()->getState("idle")->listenerManager().removeAll();
    bank->setState(c.bankState);
    // Set for ordinary machines too. Their cases have 0 ms left and the affordable one still
    // spins, which shows that the end time counts on tournament machines alone.
    bank->tournamentEndTime = Date{static_cast<double>(ScreenServices::clock().wallClockMs()) + c.msLeft};
    played();
    heard.clear();
    bar().autoPlay = true;
    mediator->doBetSpin();
    EXPECT_TRUE(bar().autoPlay) << "a refusal in idle leaves auto play as it is";
    EXPECT_EQ(state(), c.afterPress);
    EXPECT_EQ(contextState(), c.afterPress);
    tick();
    EXPECT_EQ(state(), c.afterTick);
    EXPECT_EQ(spinSlots->bets, c.bets);
    if (c.bets == 0) {
        EXPECT_EQ(slotsPlayer->chips(), c.chips) << "no bet taken";
        EXPECT_FALSE(heardLine("SlotsBetSpinSignal"));
    }
    EXPECT_EQ(heardLine("ShowStoreSignal"), c.store);
    const auto sounds = played();
    EXPECT_EQ(count(sounds, "CantAffordSpin"), c.cantAfford ? 1 : 0);
    EXPECT_EQ(bar().tournamentFinished != nullptr, c.cantAfford) << "the finished view is queued";
    // The queued callback is run by hand to show that finishing the view completes the tournament
    // award, once.
    if (c.cantAfford) {
        bar().tournamentFinished();
        EXPECT_EQ(mediator->tournamentAwardCompletions(), 1);
    }
}

// The bet is 100, so 99 chips are one short. The time limit is met exactly at 500 ms: 499 refuses
// and 500 spins. "tournament_broke" has 1000 ordinary chips but 99 tournament chips and is still
// refused, so the two balances aren't mixed. "tournament_ended" has no chips either, yet no
// can't-afford sound is expected.
INSTANTIATE_TEST_SUITE_P(
    Machines, GuardTest,
    ::testing::Values(
        GuardCase{"ordinary_affordable", false, std::nullopt, 0, 1000, 0, "bet_spin", "bet_spin", 1, false, false},
        GuardCase{"ordinary_broke", false, std::nullopt, 0, 99, 0, "idle", "idle", 0, true, false},
        // Rule 1 comes before the balance.
        GuardCase{"tournament_ended", true, std::string("TOURNAMENT_ENDED"), 60000, 0, 0, "idle", "tournament_ended", 0,
                  false, false},
        GuardCase{"tournament_pending", true, std::string("WAIT_TOURNAMENT_START"), 60000, 0, 0, "idle", "idle", 0, false,
                  false},
        GuardCase{"tournament_499_ms_left", true, std::nullopt, 499, 0, 1000, "idle", "tournament_ended", 0, false, false},
        GuardCase{"tournament_500_ms_left", true, std::nullopt, 500, 0, 1000, "bet_spin", "bet_spin", 1, false, false},
        GuardCase{"tournament_past_its_end", true, std::nullopt, -5000, 0, 1000, "idle", "tournament_ended", 0, false,
                  false},
        GuardCase{"tournament_broke", true, std::nullopt, 60000, 1000, 99, "idle", "idle", 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotsTemplateMediatorSpinTest, a_refused_spin_from_the_paylines_offers_the_store_and_the_flow_stays_there) {
    slotsPlayer->setChips(99);
    toIdle();
    mediator->changeState("show_paylines", "test");
    heard.clear();
    // Asked for by a state change and not by a press, so the guard must act on entering the state.
    // The refusal keeps the flow in the state it came from, here the paylines and not idle.
    mediator->changeState("bet_spin", "test");
    EXPECT_EQ(state(), "show_paylines");
    EXPECT_TRUE(heardLine("ShowStoreSignal"));
}

TEST_F(SlotsTemplateMediatorSpinTest, a_first_time_players_spins_record_their_start_counted_from_the_last_answer) {
    slotsPlayer->ftue = true;
    slotsPlayer->hasFtueSpins = true;
    toIdle();
    press();
    auto r = answer();
    // The first start is recorded as 1, before any answer. This answer reports 3 spins, so the
    // next start is recorded as 3 + 1 = 4.
    r->ftueSpinCount = 3;
    answerWith(r);
    // Ends the spin at once by going back to idle, without waiting for the reels to land.
    mediator->popState("test");
    press();
    EXPECT_EQ(stats("Funnel/ftue play_start"),
              (std::vector<std::string>{"stat Funnel/ftue play_start 7 1", "stat Funnel/ftue play_start 7 4"}));
}

TEST_F(SlotsTemplateMediatorSpinTest, a_press_while_the_win_counts_only_finishes_the_count_and_the_next_press_spins) {
    toIdle();
    bar().bangingUp = true;
    press();
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(bar().calls.back(), "quickBangBangupOdometer");
    // Cleared by hand to stand for the finished count; as long as it is set, a press goes to the
    // meter and the flow stays in idle.
    bar().bangingUp = false;
    press();
    EXPECT_EQ(state(), "bet_spin");
}

// --- The start and the bet ---

TEST_F(SlotsTemplateMediatorSpinTest, a_spin_from_idle_takes_the_total_bet_sends_it_and_starts_the_reels) {
    toIdle();
    // The multiplier tells two amounts apart: the request carries the plain bet of 100, while the
    // balance falls by 100 × 2 = 200. The three lines are sent along but don't multiply the
    // amount.
    bar().betMultiplier = 2;
    played();
    heard.clear();
    bar().calls.clear();
    press();
    EXPECT_EQ(state(), "bet_spin");
    EXPECT_EQ(mediator->machine()->controller()->returnStack(), std::deque<std::string>{"idle"}) << "a push";
    EXPECT_EQ(spinSlots->calls.back(), "bet 100 lines 3 table 44");
    EXPECT_EQ(slotsPlayer->chips(), 1'000'000 - 200);
    EXPECT_EQ(view->shownBalance(), 1'000'000 - 200);
    EXPECT_EQ(mediator->betTaken(), 200);
    EXPECT_EQ(engine()->reelState(), ReelEngine::STATE_SPINNING);
    EXPECT_EQ(bar().spinText, "{UI.slots_spin_stop}");
    EXPECT_FALSE(bar().gameControlsShown);
    EXPECT_EQ(bar().otherControlsDisabled, 1);
    EXPECT_FALSE(bar().skipShown);
    EXPECT_EQ(count(heard, "SlotsBetSpinSignal"), 1);
    EXPECT_EQ(view->getContextValue("gameMode").asString().value_or(""), "Base");
    EXPECT_EQ(count(played(), "spinSound"), 1);
    EXPECT_EQ(mediator->playsAfterSit(), 1);
    // A new spin starts without an answer while its first stop attempt is already scheduled. The
    // stop depends on both, so an answer left over from an earlier spin could end the new one too
    // soon.
    EXPECT_FALSE(mediator->spinResponse());
    EXPECT_TRUE(mediator->stopPending());
}

TEST_F(SlotsTemplateMediatorSpinTest, a_tournament_spin_counts_the_spin_used_and_keeps_the_game_controls) {
    spec->tournament = true;
    slotsPlayer->setTournamentChips(1000);
    toIdle();
    // An end 60 s ahead keeps the guard from refusing the spin for lack of time.
    bank->tournamentEndTime = Date{static_cast<double>(ScreenServices::clock().wallClockMs()) + 60000};
    bar().freeSpinsUsed = 4;
    press();
    EXPECT_EQ(state(), "bet_spin");
    EXPECT_EQ(bar().freeSpinsUsed, 5);
    EXPECT_TRUE(bar().gameControlsShown);
}

TEST_F(SlotsTemplateMediatorSpinTest, a_player_without_a_table_sends_nothing_and_more_lines_than_paylines_send_those_there_are) {
    // Done before the flow opens. The spin still enters its state, but without a table no request
    // goes out and no chips are taken.
    slotsPlayer->leaveTable();
    toIdle();
    press();
    EXPECT_EQ(state(), "bet_spin");
    EXPECT_EQ(spinSlots->bets, 0);
    EXPECT_EQ(slotsPlayer->chips(), 1'000'000) << "no bet without a table";

    slotsPlayer->atTable(44);
    mediator->popState("test");
    // Nine lines are asked for and the request says 3, the number of paylines there are.
    bar().currentLines = 9;
    press();
    press();  // the report comes once
    mediator->popState("test");
    press();
    EXPECT_EQ(spinSlots->calls.back(), "bet 100 lines 3 table 44");
    mediator->popState("test");
    // The limit works downwards only: 0 lines are sent as 0 and not raised to 1.
    bar().currentLines = 0;
    press();
    EXPECT_EQ(spinSlots->calls.back(), "bet 100 lines 0 table 44");
    int reported = 0;
    // Counted by message text, so other reports don't disturb the result. Two spins with nine
    // lines were started and one report is expected.
    for (const auto& r : reports->reports) reported += r.message.value_or("").find("More lines played") != std::string::npos;
    EXPECT_EQ(reported, 1);
}

// --- The answer, the stop attempts and the end of the reels ---

struct StopCase {
    const char* name;
    int answerFrame;  // tenths of a second after the start
    double landsAt;   // seconds after the start
};
class StopAttemptTest : public SlotsTemplateMediatorSpinTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopAttemptTest, the_reels_land_at_the_first_attempt_after_the_answer_and_never_before_the_spin_time) {
    const StopCase& c = GetParam();
    toIdle();
    press();
    int landedAt = -1;
    // The answer is given after the frame has run, so an attempt in that same frame doesn't see it
    // yet. If the reels don't land within 40 frames, landedAt stays -1 and the comparison fails.
    for (int f = 1; f <= 40 && landedAt < 0; ++f) {
        frame();
        if (f == c.answerFrame) answerWith(answer());
        if (landing()) landedAt = f;
    }
    // The frame clock's tenths add up to just short of a whole delay, so the first attempt
    // runs one frame after 1 s; the retries follow every 5 frames from there.
    EXPECT_EQ(landedAt, static_cast<int>(std::lround(c.landsAt * 10)) + 1);
}

// Attempts fall on frames 11, 16, 21 and 26. An answer at frame 3 waits for the first, at 11. One
// at frame 12 has just missed it and lands at 16, which is 1.5 × 10 + 1. One at frame 23 lands at
// 26.
INSTANTIATE_TEST_SUITE_P(Answers, StopAttemptTest,
                         ::testing::Values(StopCase{"early_answer", 3, 1.0}, StopCase{"answer_at_1_2_s", 12, 1.5},
                                           StopCase{"answer_at_2_3_s", 23, 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotsTemplateMediatorSpinTest, the_answer_sets_the_balance_without_the_win_and_the_spin_ends_in_the_award_check) {
    spec->winCelebrationDelay = 1.5;
    toIdle();
    noteCheckAward();
    press();
    // Drops the sounds recorded so far, among them the spin sound of the press. Otherwise the
    // count of 0 expected below would find that start.
    played();
    auto r = answer(300);
    // Two different balances show which one applies when: the answer sets 7000 - 300 = 6700,
    // holding back the win, and the award check later brings the balance to 5000.
    r->endingChips = 5000;
    r->finalChips = 7000;
    answerWith(r);
    EXPECT_EQ(mediator->spinResponse(), r);
    EXPECT_EQ(slotsPlayer->chips(), 7000 - 300) << "chips from finalChips, after the table balance";
    EXPECT_EQ(slotsPlayer->xp(), 1234);
    EXPECT_FALSE(mediator->betTaken()) << "settled by the server";
    const int frames = framesUntilState("check_award");
    EXPECT_EQ(state(), "check_award");
    EXPECT_EQ(checkAwardDelay, 1.5);
    // Ten frames are the one second of spin time that holds even though the answer came at once.
    EXPECT_GE(frames, 10);
    const auto sounds = played();
    EXPECT_EQ(count(sounds, "reelStopSound"), 5);
    EXPECT_EQ(count(sounds, "spinSound"), 0) << "the loop stopped";
    const auto durations = stats("Slots/spin_duration base 7 ");
    EXPECT_EQ(durations.size(), 1u);
    tick();
    EXPECT_EQ(state(), "check_award") << "the win waits out its celebration delay";
    EXPECT_EQ(slotsPlayer->chips(), 5000);
}

TEST_F(SlotsTemplateMediatorSpinTest, an_answer_without_balances_leaves_the_balance_after_the_bet) {
    toIdle();
    press();
    auto r = answer(300);
    // Not-a-number stands for a balance the answer doesn't give. The player then keeps 1,000,000 -
    // 100, and the win of 300 isn't added either.
    r->endingChips = std::nan("");
    r->finalChips = std::nan("");
    const auto before = reports->reports.size();
    answerWith(r);
    EXPECT_EQ(slotsPlayer->chips(), 1'000'000 - 100);
    EXPECT_EQ(reports->reports.size(), before) << "no balance that is not a number was offered";
}

TEST_F(SlotsTemplateMediatorSpinTest, a_stop_without_an_answer_does_nothing_and_the_attempts_go_on_every_half_second) {
    toIdle();
    press();
    // Six seconds without an answer cover many attempts, so the retries aren't given up after a
    // few.
    frame(60);
    EXPECT_EQ(state(), "bet_spin");
    EXPECT_FALSE(landing());
    EXPECT_TRUE(mediator->stopPending());
    mediator->stop(false);
    EXPECT_FALSE(landing());
    // A direct attempt reports false and leaves the scheduled one in place. The pending stop goes
    // away only through the cancel below.
    EXPECT_FALSE(mediator->tryStop(false));
    EXPECT_TRUE(mediator->stopPending());
    mediator->cancelDelayedStop();
    EXPECT_FALSE(mediator->stopPending());
}

struct StopSoundCase {
    const char* name;
    // Maps the name of a reel set to the reels that stop with a sound. Having no table at all is a
    // case of its own, different from a table that lacks the set.
    std::optional<ReelEngine::StopOrder> order;
    bool freeSpinSounds;
    int stopSounds, freeStopSounds;
};
class StopSoundTest : public SlotsTemplateMediatorSpinTest, public ::testing::WithParamInterface<StopSoundCase> {};

TEST_P(StopSoundTest, each_reel_that_stops_one_by_one_plays_a_stop_sound) {
    const StopSoundCase& c = GetParam();
    spec->useFreeSpinSpinSounds = c.freeSpinSounds;
    toIdle();
    // Set once the engine exists and before the spin starts, so the whole spin runs with this
    // table.
    engine()->reelSetStopOrder = c.order;
    press();
    answerWith(answer());
    // The first stop attempt runs in frame 11, so after 12 frames the reels are landing with the
    // answer's reel set.
    frame(12);
    ASSERT_TRUE(landing()) << "the engine knows the answer's reel set now";
    // The reel stops as the engine reports them, in free-spin mode where the case asks.
    if (c.freeSpinSounds) view->setContextValue("gameMode", Value("freeSpin"));
    played();
    // The five stops are sent by hand after the sounds were emptied, so the counts belong to these
    // signals and not to the landing itself.
    for (int reel = 0; reel < 5; ++reel) signal("SlotsReelStopped")->dispatch(reel);
    const auto sounds = played();
    EXPECT_EQ(count(sounds, "reelStopSound"), c.stopSounds);
    EXPECT_EQ(count(sounds, "freeSpinReelStopSound"), c.freeStopSounds);
}

// Without a table all five reels sound. With {0, 2, 4} for "Base" three do. A table that knows
// "Free" alone has no entry for the current set and gives silence, not the five sounds of a
// missing table. The last case moves the five sounds to the free-spin sound.
INSTANTIATE_TEST_SUITE_P(
    Tables, StopSoundTest,
    ::testing::Values(StopSoundCase{"no_table", std::nullopt, false, 5, 0},
                      StopSoundCase{"three_of_five", ReelEngine::StopOrder{{"Base", {0, 2, 4}}}, false, 3, 0},
                      StopSoundCase{"reel_set_missing", ReelEngine::StopOrder{{"Free", {0, 1, 2, 3, 4}}}, false, 0, 0},
                      StopSoundCase{"free_spin_sounds", std::nullopt, true, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The failure ---

TEST_F(SlotsTemplateMediatorSpinTest, a_failed_spin_gives_back_what_it_took_once_even_after_the_bet_changed_and_ok_leaves) {
    toIdle();
    press();
    EXPECT_EQ(slotsPlayer->chips(), 1'000'000 - 100);
    // The bar's line bet moves between the bet and its failure: the refund is what was taken.
    bar().currentLineBet = 500;
    // Sent twice to show that the refund isn't repeated: a second one would leave 1,000,100 chips.
    // The message box isn't limited in the same way, so two are expected.
    failure->dispatch(std::string("Failed"));
    failure->dispatch(std::string("Failed"));
    EXPECT_EQ(slotsPlayer->chips(), 1'000'000);
    EXPECT_EQ(view->shownBalance(), 1'000'000);
    EXPECT_TRUE(heardLine("HideLoadingViewSignal"));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->title, "SPIN ERROR");
    EXPECT_EQ(boxes[0]->message, "CONNECTION LOST");
    EXPECT_EQ(boxes[0]->messageBoxType, "SCROLL_TEXT");
    EXPECT_EQ(boxes[0]->button1Text, "OK");
    // Three seconds pass without an answer, so no stop attempt can land the reels and the player
    // stays in the spin until a box is confirmed.
    frame(30);
    EXPECT_EQ(state(), "bet_spin") << "the reels keep spinning";
    EXPECT_FALSE(landing());

    heard.clear();
    boxes[0]->callbackAction1.asHost<FunctionValue>()->call({});
    EXPECT_TRUE(heardLine("ShowSpinnerSignal"));
    EXPECT_EQ(spinSlots->calls.back(), "leave with callbacks");
    // The leave request must succeed before LeaveSignal goes out, and even then the signal waits
    // for the next frame.
    spinSlots->leaveSuccess({});
    EXPECT_FALSE(heardLine("LeaveSignal")) << "on the next frame";
    frame();
    EXPECT_TRUE(heardLine("LeaveSignal"));
}

// --- Quick stop ---

TEST_F(SlotsTemplateMediatorSpinTest, a_press_before_the_answer_does_nothing_and_after_it_stops_every_reel_at_once) {
    toIdle();
    noteCheckAward();
    bar().autoPlay = true;
    press();
    // Still without an answer, so the press that follows must change nothing. The same press after
    // the answer is the one that stops the reels.
    frame(3);
    press();
    EXPECT_EQ(state(), "bet_spin");
    answerWith(answer());
    frame();
    played();
    // This is frame 4, well before the first timed attempt in frame 11, so the quick stop doesn't
    // wait for the minimum spin time.
    press();
    EXPECT_EQ(state(), "quick_stop_requested");
    EXPECT_FALSE(bar().autoPlay);
    EXPECT_EQ(bar().spinText, "{UI.slots_spin}");
    framesUntilState("check_award", 20);
    EXPECT_EQ(state(), "check_award");
    // A quick stop passes a delay of 0 to the award check, where the timed end passes the
    // machine's celebration delay.
    EXPECT_EQ(checkAwardDelay, 0);
    EXPECT_EQ(count(played(), "reelStopSound"), 1) << "one stop sound for all reels";
    EXPECT_EQ(stats("Slots/spin_duration").size(), 1u) << "the end handled once";
}

TEST_F(SlotsTemplateMediatorSpinTest, a_quick_stop_while_the_reels_land_one_by_one_stops_the_rest_and_ends_once) {
    toIdle();
    noteCheckAward();
    press();
    answerWith(answer());
    // Frame 11 is the first timed attempt, so the reels have just begun to land when the press
    // comes and the flow is still in the spin state.
    frame(11);
    ASSERT_TRUE(landing());
    ASSERT_EQ(state(), "bet_spin");
    press();
    EXPECT_EQ(state(), "quick_stop_requested");
    const int frames = framesUntilState("check_award", 30);
    EXPECT_EQ(state(), "check_award");
    // Three frames at most: the reels that are still turning don't wait for their own turn.
    EXPECT_LE(frames, 3) << "the remaining reels at once";
    EXPECT_EQ(checkAwardDelay, 0);
    // Both the timed stop and the quick stop reach the end of the reels in this spin, so a single
    // duration record shows that the end was handled once.
    EXPECT_EQ(stats("Slots/spin_duration").size(), 1u);
}

TEST_F(SlotsTemplateMediatorSpinTest, removing_the_screen_during_a_spin_leaves_no_listener_for_a_late_answer) {
    toIdle();
    press();
    view->removeFromParent();
    frame();
    // Answer and failure both arrive after the screen has gone. No box, no stored answer and no
    // pending stop show that both listeners and the timed attempts ended with it.
    answerWith(answer());
    failure->dispatch(std::string("Failed"));
    frame(20);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(mediator->spinResponse());
    EXPECT_FALSE(mediator->stopPending());
}

}  // namespace
}  // namespace lumi::testing
