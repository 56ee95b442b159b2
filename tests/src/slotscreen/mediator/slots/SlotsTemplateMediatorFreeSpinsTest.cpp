// The free-spin series of the slot flow: the wait after the award, the intro and its ways to
// start, the loop of free spins with its counters, a winning spin's paylines, the end of the
// series with or without a summary, and what a tournament, a bonus outcome or a bar without a
// bet index do to it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/record/FunctionValue.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/statemachine/TransitionController.h"
#include "platform/tween/TweenClock.h"
#include "server/dataModel/CompetitionPlayer.h"
#include "server/dataModel/CompetitionSummary.h"
#include "server/dataModel/FreeSpins.h"
#include "slots/dataModel/bonus/BonusOutcome.h"
#include "slots/dataModel/slots/SlotsWin.h"
#include "src/slotscreen/support/SpinFlowBed.h"

namespace lumi::testing {
namespace {

// The free-spin slots service: each free spin is noted as "freeSpin table <id>".
class FreeSpinSlotsService : public SpinSlotsService {
public:
    void freeSpin(double tableId) override {
        calls.push_back("freeSpin table " + std::to_string(static_cast<int>(tableId)));
        ++freeSpins;
    }
    int freeSpins = 0;
};

class SlotsTemplateMediatorFreeSpinsTest : public SpinFlowBed {
protected:
    SlotsTemplateMediatorFreeSpinsTest() {
        slots = freeSlots;
        spinSlots = freeSlots;
        injector->mapInstance<ISlotsService>(freeSlots);
        auto spinSignal = std::make_shared<BaseSignal>("SlotsFreeSpinsSpinSignal");
        injector->mapInstance<BaseSignal>(spinSignal, "SlotsFreeSpinsSpinSignal");
        record(*spinSignal, "SlotsFreeSpinsSpinSignal");
        injector->mapInstance<BaseSignal>(frameFinished, "SlotsPayoutFrameFinishedSignal");
        // The free spins' sounds beside the spin's.
        extraResources.front().second =
            R"({"sound": {"soundList": {"spinSound": {"url": "s/spin"}, "reelStopSound": {"url": "s/stop"},
               "freeSpinsSuccess": {"url": "s/success"}, "freeSpinIntro": {"url": "s/intro"},
               "freeSpinsStart": {"url": "s/start"}, "allReelsStoppedSound": {"url": "s/all"},
               "CantAffordSpin": {"url": "s/cant"}}}})";
        TweenClock::global().killAll();
    }
    ~SlotsTemplateMediatorFreeSpinsTest() override { TweenClock::global().killAll(); }

    // Frames of 0.1 s with the highlights' tweens advancing beside the schedulers.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            SpinFlowBed::frame();
            TweenClock::global().advance(0.1);
        }
    }
    template <typename F>
    bool frameUntil(F&& done, int limit = 100) {
        for (int i = 0; i < limit && !done(); ++i) frame();
        return done();
    }

    FreeSpins& freeSpinRecord() { return *bank->getFreeSpins(SPEC_ID); }
    // An answer that awards free spins through its scatter win (paying `payout`).
    static std::shared_ptr<SlotsBetResponse> award(int32_t spins, double payout = 0) {
        auto r = answer(payout);
        auto scatter = std::make_shared<SlotsWin>();
        scatter->outcome = "scatter";
        scatter->freeSpins = spins;
        scatter->payout = payout;
        r->outcomes.push_back(scatter);
        r->freeSpinsAwarded = spins;
        r->freeSpinsRemaining = spins;
        return r;
    }
    // A win on the middle line.
    static std::shared_ptr<SlotsWin> lineWin(double payout) {
        auto win = std::make_shared<SlotsWin>();
        win->outcome = "win";
        win->payout = payout;
        win->payline = std::vector<int32_t>{1, 1, 1, 1, 1};
        return win;
    }
    // The layout's "Free" holds "SubBonus": an intro with a pick.
    void withPick() {
        parts.free = false;
        extraControls = group("Free", join({group("Window", group("Clip"), R"(, "x": 40, "y": 50)"), group("Paylines"),
                                            group("SubBonus")}));
    }
    // A paid spin from idle that lands on the answer, the slots service's count written as it
    // writes it; frames until the flow leaves the spin.
    void paidSpin(const std::shared_ptr<SlotsBetResponse>& r) {
        press();
        freeSpinRecord().spins = r->freeSpinsRemaining;
        answerWith(r);
        frameUntil([&] { return state() == "free_spins_intro" || state() == "idle"; }, 100);
    }
    // The touch's phase on the stage.
    void touch(TouchPhase phase) {
        TouchEvent e({Touch(1, phase, Point{5, 5})});
        stage->dispatchEvent(e);
    }
    // Frames until the flow stands in the state; the frames taken (limit + 1 when it never does).
    int framesUntil(const std::string& name, int limit = 200) {
        for (int n = 0; n <= limit; ++n) {
            if (state() == name) return n;
            frame();
        }
        return limit + 1;
    }
    // One free spin: frames until it is asked for, then its answer (the count as the service
    // writes it) and frames until its reels have stopped. The frames waited for the request.
    int freeSpin(double payout, int32_t left, int32_t retrigger = 0,
                 const std::function<void(SlotsBetResponse&)>& edit = {}) {
        const int before = freeSlots->freeSpins;
        int waited = 0;
        while (freeSlots->freeSpins == before && waited < 100) {
            frame();
            ++waited;
        }
        auto r = answer(payout);
        if (payout > 0) r->outcomes.push_back(lineWin(payout));
        r->reelSetName = "Free";
        r->freeSpinsAwarded = retrigger;
        r->freeSpinsRemaining = left;
        r->totalFreeSpinWinnings = totalSoFar += payout;
        freeSpinRecord().spins = retrigger > 0 ? freeSpinRecord().spins + retrigger : left;
        if (edit) edit(*r);
        answerWith(r);
        // The bed's reels take a while to land.
        frameUntil([&] { return mediator->spinResponse() && mediator->spinResponse()->hasHandledReelStop(); }, 200);
        return waited;
    }
    // From idle to the first free spin of a series of `spins` awarded by a spin without a win.
    void toSeries(int32_t spins = 10) {
        toIdle();
        heard.clear();
        paidSpin(award(spins));
        ASSERT_LE(framesUntil("free_spins_spin", 80), 80) << state();
    }

    std::shared_ptr<BaseSignal> frameFinished = std::make_shared<BaseSignal>("SlotsPayoutFrameFinishedSignal");
    std::shared_ptr<FreeSpinSlotsService> freeSlots = std::make_shared<FreeSpinSlotsService>();
    double totalSoFar = 0;
};

// --- The award and the intro ---

TEST_F(SlotsTemplateMediatorFreeSpinsTest, ten_free_spins_without_a_win_highlight_play_the_intro_and_start_after_5_s) {
    toIdle();
    std::vector<std::string> entered;
    for (const char* name : {"waiting_for_free_spins", "free_spins_intro"}) {
        mediator->machine()->getState(name)->entered().add(
            [&entered, name](const std::shared_ptr<StatePayload>&) { entered.push_back(name); });
    }
    played();
    paidSpin(award(10));
    ASSERT_EQ(state(), "free_spins_intro");
    EXPECT_EQ(entered, (std::vector<std::string>{"waiting_for_free_spins", "free_spins_intro"}));
    const auto sounds = played();
    EXPECT_EQ(count(sounds, "freeSpinsSuccess"), 1);
    EXPECT_EQ(count(sounds, "freeSpinIntro"), 1);
    EXPECT_EQ(bar().freeSpinsUsed, 0);
    EXPECT_EQ(bar().freeSpinsTotal, 10);
    EXPECT_EQ(bar().freeSpinWinAmount, 0);
    EXPECT_FALSE(bar().maxBetShown);
    EXPECT_TRUE(bar().skipShown);
    EXPECT_TRUE(view->inFreeSpins());
    EXPECT_EQ(view->getContextValue("numberFreeSpins").asNumber(), 10);
    EXPECT_EQ(view->getContextValue("gameMode").asString().value_or(""), "freeSpin");
    EXPECT_EQ(view->getContextValue("freeSpinPayout").asNumber(), 0);
    // 5 s on the global scheduler, which moves 0.1 s a frame; the move itself takes a tick.
    frame(49);
    EXPECT_EQ(state(), "free_spins_intro");
    EXPECT_LE(framesUntil("free_spins_spin", 3), 3);
    EXPECT_EQ(count(played(), "freeSpinsStart"), 1);
    EXPECT_EQ(count(slots->calls, "keepAlive"), 1);
    EXPECT_TRUE(bar().freeSpinControlsShown);
}

struct IntroCase {
    const char* name;
    bool hideIntro;
    int32_t startDelay;
    bool pick;    // the layout has "Free.SubBonus"
    int32_t awarded;
    bool resume;  // reopened with spins pending: no last answer
    std::optional<TouchPhase> touchAt10;
    int startFrame;  // frames from the intro to the first free spin's state, give or take one
};
class IntroTest : public SlotsTemplateMediatorFreeSpinsTest, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(IntroTest, the_series_starts_as_the_intro_variant_says) {
    const IntroCase& c = GetParam();
    spec->hideFreeSpinIntro = c.hideIntro;
    spec->freeSpinStartDelay = c.startDelay;
    if (c.pick) withPick();
    int fromIntro = -1;
    if (c.resume) {
        freeSpinRecord().spins = 7;
        openFlow();
        mediator->machine()->getState("free_spins_intro")->entered().add([&](const std::shared_ptr<StatePayload>&) {
            fromIntro = 0;
        });
        intro();
        bar().spinButtonSignal().dispatch();  // the intro's press hands over to the series
    } else {
        toIdle();
        mediator->machine()->getState("free_spins_intro")->entered().add([&](const std::shared_ptr<StatePayload>&) {
            fromIntro = 0;
        });
        paidSpin(award(c.awarded));
    }
    ASSERT_EQ(fromIntro, 0) << state();
    int n = 0;
    for (; n < 120 && state() != "free_spins_spin"; ++n) {
        if (n == 10 && c.touchAt10) touch(*c.touchAt10);
        frame();
    }
    EXPECT_NEAR(n, c.startFrame, 1) << state();
    if (c.resume) {
        EXPECT_EQ(view->getContextValue("freeSpinPayout").asNumber(), 0) << "no awarding win to show";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, IntroTest,
    ::testing::Values(IntroCase{"automatic_after_5_s", false, 0, false, 10, false, std::nullopt, 51},
                      IntroCase{"an_ended_touch_starts_it", false, 0, false, 10, false, TouchPhase::Ended, 11},
                      IntroCase{"a_began_touch_does_not", false, 0, false, 10, false, TouchPhase::Began, 51},
                      IntroCase{"hidden_prompt_2_s_touches_ignored", true, 2, false, 10, false, TouchPhase::Ended, 21},
                      IntroCase{"pick_with_spins_awarded_starts_at_the_pick", false, 0, true, 10, false,
                                TouchPhase::Ended, 11},
                      IntroCase{"pick_waits_for_a_touch", false, 0, true, 10, false, std::nullopt, 121},
                      IntroCase{"resume_starts_at_once", false, 0, false, 0, true, std::nullopt, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotsTemplateMediatorFreeSpinsTest, a_pick_without_spins_awarded_starts_1_s_later_and_counts_once) {
    withPick();
    toIdle();
    auto r = award(0);
    r->freeSpinsRemaining = 4;
    paidSpin(r);
    ASSERT_EQ(framesUntil("free_spins_intro", 5), 0);
    touch(TouchPhase::Ended);
    touch(TouchPhase::Ended);
    bar().spacebarSignal().dispatch();
    EXPECT_NEAR(framesUntil("free_spins_spin", 30), 11, 1);
    EXPECT_EQ(count(played(), "freeSpinsStart"), 1) << "one start";
}

// --- The loop ---

TEST_F(SlotsTemplateMediatorFreeSpinsTest, ten_losing_free_spins_start_half_a_second_apart_and_return_without_summary) {
    bool summary = false;
    toSeries(10);
    mediator->machine()->getState("free_spins_summary")->entered().add([&](const std::shared_ptr<StatePayload>&) {
        summary = true;
    });
    for (int left = 9; left >= 0; --left) {
        const int waited = freeSpin(0, left);
        // 0.5 s on the window scheduler after the last spin's reels stopped (the first after
        // the series' start).
        EXPECT_NEAR(waited, 5, 1) << left;
        EXPECT_EQ(bar().freeSpinsUsed, 10 - left);
        if (left > 0) {
            EXPECT_EQ(state(), "free_spins_spin");
        }
    }
    EXPECT_EQ(freeSlots->freeSpins, 10);
    EXPECT_EQ(count(freeSlots->calls, "freeSpin table 44"), 10);
    EXPECT_EQ(stats("Slots/spin_duration free 7 ").size(), 10u);
    EXPECT_EQ(count(heard, "SlotsFreeSpinsSpinSignal"), 10);
    EXPECT_EQ(slotsPlayer->chips(), 1'000'000 - 100) << "free answers change no balance";
    EXPECT_LE(framesUntil("idle", 5), 5);
    EXPECT_FALSE(summary);
    EXPECT_FALSE(view->inFreeSpins());
    EXPECT_FALSE(bar().freeSpinControlsShown);
    EXPECT_TRUE(bar().maxBetShown);
    EXPECT_TRUE(mediator->machine()->controller()->returnStack().empty());
}

TEST_F(SlotsTemplateMediatorFreeSpinsTest, a_win_waits_for_its_paylines_a_retrigger_grows_the_series_and_a_press_skips_on) {
    toSeries(3);
    auto competition = std::make_shared<CompetitionSummary>();
    auto me = std::make_shared<CompetitionPlayer>();
    me->playerId = std::string("p1");
    me->score = 100;
    competition->place = 1;
    competition->players = {me};
    slotsPlayer->setCompetition(competition);
    freeSpin(0, 2);
    EXPECT_EQ(bar().freeSpinsTotal, 3);
    // The second wins 400 and awards 5 more.
    freeSpin(400, 7, 5);
    EXPECT_EQ(bar().freeSpinsTotal, 8);
    EXPECT_EQ(freeSpinRecord().totalWinnings, 400);
    EXPECT_EQ(me->score, 100 + 400) << "each free spin's win counts in the competition";
    EXPECT_EQ(bar().freeSpinWinAmount, 400);
    EXPECT_EQ(state(), "free_spins_spin");
    frame(4);
    EXPECT_EQ(state(), "free_spins_spin") << "the paylines wait 0.5 s";
    EXPECT_LE(framesUntil("free_spins_show_paylines", 2), 2);
    EXPECT_TRUE(bar().spinEnabled);
    const int before = freeSlots->freeSpins;
    press();
    EXPECT_LE(framesUntil("free_spins_spin", 2), 2) << "the press ended the lines and the series went on";
    freeSpin(0, 6);
    EXPECT_EQ(freeSlots->freeSpins, before + 1);
}

TEST_F(SlotsTemplateMediatorFreeSpinsTest, a_series_with_a_total_ends_in_the_summary_and_returns_with_the_balance) {
    toSeries(1);
    slotsPlayer->setChips(5);
    freeSpin(300, 0);
    ASSERT_LE(framesUntil("free_spins_show_paylines", 10), 10);
    ASSERT_LE(framesUntil("free_spins_summary", 200), 200) << "after the lines have shown once";
    EXPECT_TRUE(popups->isInQueue("ShowBigWin"));
    EXPECT_EQ(view->payoutView()->winAmount(), 300);
    frame(10);
    EXPECT_EQ(state(), "free_spins_summary") << "until the frame has finished";
    frameFinished->dispatch();
    EXPECT_LE(framesUntil("idle", 2), 2);
    EXPECT_EQ(slotsPlayer->chips(), 999'900 + 300) << "the last answer's ending chips";
    EXPECT_EQ(slotsPlayer->xp(), 1234);
    EXPECT_EQ(freeSpinRecord().totalWinnings, 0);
    EXPECT_EQ(bar().winAmount, 300);
    EXPECT_TRUE(bar().maxBetShown);
}

// --- The end of the series ---

struct StopCase {
    const char* name;
    double runningTotal;      // the record's
    bool showTotalWinAmt;
    double triggeringPayout;  // carried into the total with showTotalWinAmt
    double answerTotal;       // the last answer's totalFreeSpinWinnings
    bool lastPays;            // the last spin pays, though nothing of it counts for the series
    bool summary;
    bool frame;               // the summary shows the payout frame
    double winAmountAfter;    // the bar's win amount once the flow is back in idle
};
class StopTest : public SlotsTemplateMediatorFreeSpinsTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, the_first_matching_rule_ends_the_series_and_the_flow_returns_to_idle) {
    const StopCase& c = GetParam();
    spec->showTotalWinAmtInFreeSpin = c.showTotalWinAmt;
    toIdle();
    paidSpin(award(1, c.triggeringPayout));
    ASSERT_LE(framesUntil("free_spins_spin", 80), 80) << state();
    EXPECT_EQ(view->getContextValue("freeSpinPayout").asNumber(), c.triggeringPayout) << "the awarding win's";
    bool summary = false;
    mediator->machine()->getState("free_spins_summary")->entered().add([&](const std::shared_ptr<StatePayload>&) {
        summary = true;
    });
    // The last spin loses, or shows its paylines with nothing for the series; the totals are
    // the test's.
    bool paylines = false;
    mediator->machine()->getState("free_spins_show_paylines")->entered().add([&](const std::shared_ptr<StatePayload>&) {
        paylines = true;
    });
    freeSpin(c.lastPays ? 100 : 0, 0, 0, [&](SlotsBetResponse& r) {
        r.outcomes.clear();
        r.totalFreeSpinWinnings = c.answerTotal;
        freeSpinRecord().totalWinnings = c.runningTotal;
        bar().winAmount = 77;
    });
    frameUntil([&] { return state() == "idle" || state() == "free_spins_summary"; }, 20);
    EXPECT_EQ(popups->isInQueue("ShowBigWin"), c.frame);
    if (c.frame) frameFinished->dispatch();
    EXPECT_LE(framesUntil("idle", 20), 20) << state();
    EXPECT_EQ(paylines, c.lastPays);
    EXPECT_EQ(summary, c.summary);
    EXPECT_EQ(bar().winAmount, c.winAmountAfter);
    EXPECT_FALSE(view->inFreeSpins());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, StopTest,
    ::testing::Values(StopCase{"a_total_goes_to_the_summary", 250, false, 0, 250, false, true, true, 250},
                      StopCase{"a_carried_win_with_no_series_total_keeps_the_win", 0, true, 40, 0, false, false, false, 77},
                      StopCase{"a_carried_win_of_0_clears_it", 0, true, 0, 0, false, false, false, 0},
                      StopCase{"no_total_clears_the_win", 0, false, 0, 0, false, false, false, 0},
                      // The outro then ends in the paylines state, which returns.
                      StopCase{"a_paying_spin_without_a_series_total_returns_from_its_paylines", 0, false, 0, 0, true,
                               false, false, 0},
                      // The answer's total is 0 though the series counted a win: no frame, and
                      // the summary still returns once the outro is over.
                      StopCase{"a_running_total_the_answer_lacks", 250, false, 0, 0, false, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct BetIndexCase {
    const char* name;
    double lineBet;
    std::vector<double> validBets;
    int32_t defaultIndex;
    int32_t index;
    double lineBetAfter;
    int badReads;
};
class BetIndexTest : public SlotsTemplateMediatorFreeSpinsTest, public ::testing::WithParamInterface<BetIndexCase> {};

TEST_P(BetIndexTest, leaving_free_spins_gives_a_bar_without_a_bet_index_one_inside_its_list) {
    const BetIndexCase& c = GetParam();
    toIdle();
    bar().currentLineBet = c.lineBet;
    bar().validBets = c.validBets;
    bar().defaultLineBetIndex = c.defaultIndex;
    bar().currentBetIndex = -1;
    mediator->exitFreeSpinMode();
    EXPECT_EQ(bar().currentBetIndex, c.index);
    EXPECT_EQ(bar().currentLineBet, c.lineBetAfter);
    EXPECT_EQ(bar().badLineBetReads, c.badReads);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, BetIndexTest,
    ::testing::Values(BetIndexCase{"the_line_bet_is_listed", 200, {100, 200, 500}, 0, 1, 200, 0},
                      BetIndexCase{"the_default_is_taken", 300, {100, 200, 500}, 2, 2, 500, 0},
                      BetIndexCase{"no_valid_bets_reads_nothing_outside", 300, {}, 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Faults and edges ---

TEST_F(SlotsTemplateMediatorFreeSpinsTest, a_bonus_outcome_inside_the_series_is_reported_and_the_series_goes_on) {
    toSeries(2);
    const int before = freeSlots->freeSpins;
    // The answer of the next spin carries a bonus award beside its win.
    const int waited = [&] {
        int n = 0;
        while (freeSlots->freeSpins == before && n++ < 100) frame();
        return n;
    }();
    ASSERT_LT(waited, 100);
    auto r = answer(200);
    auto bonus = std::make_shared<SlotsWin>();
    bonus->bonusResult = std::make_shared<BonusOutcome>();
    r->outcomes.push_back(bonus);
    r->specId = SPEC_ID;
    freeSpinRecord().spins = 1;
    answerWith(r);
    bool bonusGame = false;
    mediator->machine()->getState("waiting_for_bonus_game")->entered().add([&](const std::shared_ptr<StatePayload>&) {
        bonusGame = true;
    });
    ASSERT_LE(framesUntil("free_spins_show_paylines", 200), 200);
    EXPECT_LE(framesUntil("free_spins_spin", 200), 200) << "the highlight ends and the next free spin comes";
    EXPECT_FALSE(bonusGame);
    bool reported = false;
    for (const auto& report : reports->reports)
        if (report.message.value_or("").find("bonus outcome inside free spins") != std::string::npos) reported = true;
    EXPECT_TRUE(reported);
}

TEST_F(SlotsTemplateMediatorFreeSpinsTest, a_tournament_ending_mid_series_goes_to_its_end_instead_of_the_next_spin) {
    spec->tournament = true;
    slotsPlayer->setTournamentChips(1000);
    bank->tournamentEndTime = Date{static_cast<double>(ScreenServices::clock().wallClockMs()) + 600000};
    toSeries(3);
    freeSpin(0, 2);
    bank->setState(std::string("TOURNAMENT_ENDED"));
    EXPECT_LE(framesUntil("tournament_ended", 20), 20);
    EXPECT_EQ(freeSlots->freeSpins, 1);
}

TEST_F(SlotsTemplateMediatorFreeSpinsTest, in_a_tournament_near_its_end_the_guard_stops_the_move_back_from_the_paylines) {
    spec->tournament = true;
    slotsPlayer->setTournamentChips(1000);
    bank->tournamentEndTime = Date{static_cast<double>(ScreenServices::clock().wallClockMs()) + 600000};
    toSeries(3);
    bar().winAmount = 50;
    freeSpin(400, 2);
    EXPECT_EQ(bar().winAmount, 450) << "a tournament adds each free spin's win";
    EXPECT_EQ(slotsPlayer->tournamentPayout(), 400);
    ASSERT_LE(framesUntil("free_spins_show_paylines", 10), 10);
    // 499 ms left: no more spins.
    bank->tournamentEndTime = Date{static_cast<double>(ScreenServices::clock().wallClockMs()) + 499};
    EXPECT_LE(framesUntil("tournament_ended", 200), 200) << state();
    EXPECT_EQ(freeSlots->freeSpins, 1) << "no spin after the one that won";
}

TEST_F(SlotsTemplateMediatorFreeSpinsTest, without_a_table_a_free_spin_sends_nothing) {
    toIdle();
    paidSpin(award(2));
    slotsPlayer->leaveTable();
    ASSERT_LE(framesUntil("free_spins_spin", 80), 80);
    frame(10);
    EXPECT_EQ(freeSlots->freeSpins, 0);
}

TEST_F(SlotsTemplateMediatorFreeSpinsTest, removing_the_screen_cancels_the_automatic_start_and_leaving_the_next_spin) {
    toIdle();
    paidSpin(award(3));
    ASSERT_EQ(framesUntil("free_spins_intro", 5), 0);
    auto machine = mediator->machine();
    view->removeFromParent();
    frame(60);
    EXPECT_EQ(freeSlots->freeSpins, 0);
    EXPECT_EQ(count(slots->calls, "keepAlive"), 0) << "no start ran after the screen went";
}

TEST_F(SlotsTemplateMediatorFreeSpinsTest, a_failed_free_spin_shows_the_spin_error_takes_nothing_and_ok_leaves) {
    toSeries(3);
    freeSpin(0, 2);
    ASSERT_LE(framesUntil("free_spins_spin", 200), 200);
    const int before = freeSlots->freeSpins;
    for (int n = 0; n < 100 && freeSlots->freeSpins == before; ++n) frame();
    ASSERT_GT(freeSlots->freeSpins, before);
    const double chips = slotsPlayer->chips();
    failure->dispatch(std::string("Failed"));
    EXPECT_EQ(slotsPlayer->chips(), chips);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->title, "SPIN ERROR");
    EXPECT_EQ(boxes[0]->message, "CONNECTION LOST");
    boxes[0]->callbackAction1.asHost<FunctionValue>()->call({});
    EXPECT_EQ(freeSlots->calls.back(), "leave with callbacks");
}

TEST_F(SlotsTemplateMediatorFreeSpinsTest, stopping_the_action_pump_cancels_a_pending_free_spin) {
    toSeries(3);
    ASSERT_TRUE(mediator->freeSpinStartPending());
    mediator->stopProcessingActions();
    EXPECT_FALSE(mediator->freeSpinStartPending());
    frame(20);
    EXPECT_EQ(freeSlots->freeSpins, 0);
}

}  // namespace
}  // namespace lumi::testing
