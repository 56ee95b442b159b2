// The challenges pop-up: its cards and marks, the progress check and the slide-ins it queues,
// the countdown, showing and closing, and the presses of its cards.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "lobby/dataModel/challenges/TournamentEntryChallenge.h"
#include "src/lobby/support/ChallengeBed.h"

namespace lumi {
namespace {

using testing::Lines;
using Challenges = std::vector<std::shared_ptr<Challenge>>;

// Adds two readers to the shared bed, one for what the menu shows and one for the slide-ins it
// queued.
class ChallengeMenuViewTest : public testing::ChallengeBed {
protected:
    // A control that the layout lacks reads as not shown, just like a hidden one.
    bool shown(const char* name) {
        auto c = menu->getControl(name);
        return c && c->visible();
    }
    // Each line carries the index of the challenge after the signal's name, so the result gives
    // both the number and the order of the slide-ins.
    Lines progressLines() const { return only("ShowChallengeProgressSignal"); }
};

TEST_F(ChallengeMenuViewTest, the_layout_fills_a_card_per_challenge_marks_the_complete_and_checks_the_progress) {
    slotsPlayer->dailyChallenges = {challenge(1, 10, 10), challenge(2, 10, 3), challenge(3, 10, 0)};
    openMenu();
    ASSERT_TRUE(menu->isLoaded());
    EXPECT_FALSE(menu->visible()) << "its controller hides it";
    ASSERT_GE(menu->cards().size(), 3u);
    EXPECT_EQ(menu->cards()[1]->challenge(), slotsPlayer->dailyChallenges[1]);
    // Keyed by index, in quarters reached: 10 of 10 is 4, 3 of 10 is 1 (1.2 rounded down) and 0 of
    // 10 is 0.
    EXPECT_EQ(menu->stepsShown(), (std::map<int, int32_t>{{0, 4}, {1, 1}, {2, 0}}));
    EXPECT_TRUE(shown("Check0"));
    EXPECT_FALSE(shown("Check1"));
    EXPECT_TRUE(shown("SuperLocked"));
    EXPECT_FALSE(shown("SuperUnlocked"));
    // No answer has brought the time left yet, so neither of the two timer states shows.
    EXPECT_FALSE(shown("Timer"));
    EXPECT_FALSE(shown("TimerCollected"));
    // Opening the menu sends one check by itself. The two signals below bring the count to three.
    EXPECT_EQ(only("checkChallengeProgress"), Lines{"checkChallengeProgress"});
    // Each of the two re-check signals asks again.
    named["CheckChallengeProgressSignal"]->dispatch();
    named["PlayerDataCommandSignal"]->dispatch();
    EXPECT_EQ(only("checkChallengeProgress").size(), 3u);
}

TEST_F(ChallengeMenuViewTest, the_super_challenge_is_locked_with_three_and_unlocked_with_more) {
    struct Case {
        int count;
        bool locked, unlocked;
    };
    openMenu();
    // Below three challenges neither mark shows, so locked and unlocked are not simply opposites.
    for (const Case& c : {Case{2, false, false}, Case{3, true, false}, Case{4, false, true}}) {
        SCOPED_TRACE(c.count);
        Challenges list;
        for (int i = 0; i < c.count; ++i) list.push_back(challenge(i + 1, 10, 1));
        menu->checkProgress();
        answerProgress(list, 5000);
        EXPECT_EQ(shown("SuperLocked"), c.locked);
        EXPECT_EQ(shown("SuperUnlocked"), c.unlocked);
    }
}

TEST_F(ChallengeMenuViewTest, the_quarter_step_counts_whole_quarters_and_reads_a_goal_of_none_as_reached) {
    struct Case {
        double progress, goal;
        int32_t step;
    };
    const double huge = std::numeric_limits<double>::max();
    // The step is four times progress over goal, rounded down: 24 of 100 gives 0.96, so 0. It is
    // not capped at 4, as 250 of 100 gives 10. A goal of zero or less counts as reached, NaN gives
    // 0, and a quotient too large for int32_t stops at its maximum, since converting such a double
    // would be undefined.
    const Case cases[] = {{0, 100, 0},  {24, 100, 0}, {25, 100, 1}, {49, 100, 1}, {50, 100, 2}, {75, 100, 3},
                          {99, 100, 3}, {100, 100, 4}, {250, 100, 10}, {5, 0, 4},  {-1, 0, 4},  {1, -5, 4},
                          {huge, 1e-300, std::numeric_limits<int32_t>::max()},
                          {std::numeric_limits<double>::quiet_NaN(), 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " of " + std::to_string(c.goal));
        EXPECT_EQ(ChallengeMenuView::quarterStep(*challenge(1, c.goal, c.progress)), c.step);
    }
}

TEST_F(ChallengeMenuViewTest, an_answer_queues_one_slide_in_per_quarter_crossed_and_none_for_a_replaced_challenge) {
    slotsPlayer->dailyChallenges = {challenge(1, 10, 1), challenge(2, 10, 1), challenge(3, 10, 1)};
    openMenu();
    // 10 % to 80 % in one answer: one slide-in; the others unchanged.
    answerProgress({challenge(1, 10, 8), challenge(2, 10, 1), challenge(3, 10, 1)}, 5000);
    // From 1 of 10 (step 0) to 8 of 10 (step 3) three quarters are crossed, yet a single answer
    // queues a single slide-in for that index.
    EXPECT_EQ(progressLines(), Lines{"ShowChallengeProgressSignal 0"});
    // 90 %: the same quarter.
    menu->checkProgress();
    answerProgress({challenge(1, 10, 9), challenge(2, 10, 1), challenge(3, 10, 1)}, 5000);
    // 9 of 10 is still step 3 (3.6 rounded down), so the count stays at one.
    EXPECT_EQ(progressLines().size(), 1u);
    // The goal: one more; and a challenge replaced at index 2 (another id) brings none.
    menu->checkProgress();
    answerProgress({challenge(1, 10, 10, 500), challenge(2, 10, 1), challenge(9, 10, 9)}, 5000);
    // Index 0 went from step 3 to 4. Index 2 also rose, from 0 to 3, but its id changed from 3 to
    // 9, so the two readings belong to different challenges and are not compared.
    EXPECT_EQ(progressLines(), (Lines{"ShowChallengeProgressSignal 0", "ShowChallengeProgressSignal 0"}));
    EXPECT_EQ(menu->cards()[2]->challenge()->challengeID, 9);
    // The replacement's step is recorded all the same, which gives the next answer something to
    // compare with.
    EXPECT_EQ(menu->stepsShown().at(2), 3);
    EXPECT_TRUE(shown("Check0"));
}

TEST_F(ChallengeMenuViewTest, challenges_new_at_their_index_each_bring_a_slide_in_in_order) {
    openMenu();
    EXPECT_TRUE(menu->cards().empty());
    // All three have zero progress, so it is their being new at an index that was empty, not a
    // quarter crossed, that brings the slide-ins.
    answerProgress({challenge(1, 10, 0), challenge(2, 10, 0), challenge(3, 10, 0)}, 5000);
    EXPECT_EQ(progressLines(), (Lines{"ShowChallengeProgressSignal 0", "ShowChallengeProgressSignal 1",
                                      "ShowChallengeProgressSignal 2"}));
    EXPECT_EQ(menu->cards().size(), 3u);
}

TEST_F(ChallengeMenuViewTest, the_countdown_ticks_each_second_and_gives_way_at_the_reset) {
    slotsPlayer->dailyChallenges = {challenge(1, 10, 1)};
    openMenu();
    // One hour and 1.5 s before the reset.
    answerProgress({challenge(1, 10, 1)}, 3601500);
    EXPECT_TRUE(shown("Timer"));
    EXPECT_FALSE(shown("TimerCollected"));
    // 3601500 ms is 3601.5 s, and the display drops the half second.
    EXPECT_EQ(text(*menu, "Countdown"), "01:00:01");
    // Frames of a tenth of a second: the eleventh is past the first second.
    step(11);
    EXPECT_EQ(text(*menu, "Countdown"), "01:00:00");
    step(10);
    // Two ticks of 1000 ms leave 3599500 ms, again cut to whole seconds.
    EXPECT_EQ(text(*menu, "Countdown"), "00:59:59");
    // Later answers leave the countdown alone.
    menu->checkProgress();
    answerProgress({challenge(1, 10, 1)}, 2000);
    // The 2000 ms of the second answer is ignored: the value is still 3601500 less the two ticks.
    EXPECT_EQ(menu->timeLeft(), 3599500u);
}

TEST_F(ChallengeMenuViewTest, the_timer_collected_shows_when_all_are_complete_or_the_reset_is_a_second_away) {
    struct Case {
        const char* label;
        double progress;
        double ms;
        bool timer;
    };
    // Completion outweighs the clock, as the first case still has 50 s left. The other two sit on
    // either side of the bound: 1000 ms already counts as over, 1001 does not.
    for (const Case& c : {Case{"all complete", 10, 50000, false}, Case{"1000 ms left", 1, 1000, false},
                          Case{"1001 ms left", 1, 1001, true}}) {
        SCOPED_TRACE(c.label);
        // Takes the previous case's menu off the screen and runs a frame before a new one opens.
        if (menu) {
            menu->removeFromParent();
            frame();
        }
        slotsPlayer->dailyChallenges = {};
        openMenu();
        answerProgress({challenge(1, 10, c.progress)}, c.ms);
        EXPECT_EQ(shown("Timer"), c.timer);
        EXPECT_EQ(shown("TimerCollected"), !c.timer);
    }
    // The last one stops at 1000 ms left: one tick.
    step(11);
    EXPECT_FALSE(shown("Timer"));
    EXPECT_TRUE(shown("TimerCollected"));
}

TEST_F(ChallengeMenuViewTest, the_countdown_and_a_late_answer_end_with_the_screen) {
    slotsPlayer->dailyChallenges = {challenge(1, 10, 1)};
    openMenu();
    // Opening has already sent a check and this sends another. One is answered before the removal,
    // which leaves the other to arrive late.
    menu->checkProgress();
    answerProgress({challenge(1, 10, 1)}, 3601500);
    menu->removeFromParent();
    frame();
    log.clear();
    answerProgress({challenge(1, 10, 9)}, 3601500);
    step(30);
    // On a live menu, going from 1 to 9 of 10 would cross from step 0 to 3 and queue a slide-in.
    EXPECT_TRUE(progressLines().empty()) << "an answer after the HUD went queues nothing";
    // The thirty frames make three seconds, enough for several ticks had the countdown survived.
    EXPECT_EQ(menu->timeLeft(), 3601500u) << "no tick after the removal";
}

TEST_F(ChallengeMenuViewTest, showing_needs_a_challenge_and_closing_calls_done_once_at_the_end_of_on_hide) {
    openMenu();
    Lines dones;
    // With nothing to show, done runs within the call itself, so whoever waits for the pop-up to
    // finish is not left hanging.
    menu->show([&] { dones.push_back("done empty"); });
    EXPECT_EQ(dones, Lines{"done empty"});
    EXPECT_FALSE(menu->visible());

    slotsPlayer->dailyChallenges = {challenge(1, 10, 1)};
    closePopups = false;
    // Takes the signal's route instead of calling show() directly; the done callback travels with
    // the dispatch.
    named["ShowChallengesSignal"]->dispatch(doneFor(dones, "done shown"));
    EXPECT_TRUE(menu->visible());
    menu->close();
    EXPECT_TRUE(menu->visible()) << "until OnHide ends";
    step(3);
    EXPECT_FALSE(menu->visible());
    EXPECT_EQ(dones, (Lines{"done empty", "done shown"}));
    menu->close();
    step(3);
    EXPECT_EQ(dones.size(), 2u) << "done once";
}

TEST_F(ChallengeMenuViewTest, a_bundle_without_on_hide_still_closes) {
    slotsPlayer->dailyChallenges = {challenge(1, 10, 1)};
    // Here no animation end can trigger the hiding, so the menu has to hide and call done without
    // it.
    openMenu(4, false);
    Lines dones;
    menu->show([&] { dones.push_back("done"); });
    menu->close();
    step(2);
    EXPECT_FALSE(menu->visible());
    EXPECT_EQ(dones, Lines{"done"});
}

TEST_F(ChallengeMenuViewTest, a_play_press_runs_its_action_where_it_leads_elsewhere_and_always_closes) {
    struct Case {
        const char* label;
        const char* action;
        Value specId;
        int32_t seatedAt;  // 0: not at a machine
        bool tournament;
        Lines sent;
    };
    // An empty last column means that the press only closes the menu. A play_slots press without
    // an id is content with the ordinary machine being played, but leaves a tournament for the
    // front page. With an id, only that very machine counts as already there: 103 at 103 sends
    // nothing, 103 at 102 sends GoToGame.
    const Case cases[] = {
        {"any machine from the lobby", "play_slots", Value::null(), 0, false, {"GoToLobby FRONT -1"}},
        {"any machine from a machine", "play_slots", Value::null(), 102, false, {}},
        {"any machine from a tournament", "play_slots", Value::null(), 106, true, {"GoToLobby FRONT -1"}},
        {"a machine from the lobby", "play_slots", Value(103), 0, false, {"GoToGame 103 -1"}},
        {"another machine", "play_slots", Value(103), 102, false, {"GoToGame 103 -1"}},
        {"the machine played", "play_slots", Value(103), 103, false, {}},
        {"tournaments from the lobby", "open_tournaments", Value::null(), 0, false, {"GoToLobby TOURNAMENTS -1"}},
        {"tournaments in a tournament", "open_tournaments", Value::null(), 106, true, {}},
        {"the same tournament machine", "open_tournaments", Value(106), 106, true, {}},
        {"another tournament machine", "open_tournaments", Value(105), 106, true, {"GoToLobby TOURNAMENTS 105"}},
        {"the store", "open_store", Value::null(), 0, false, {"ShowStoreSignal"}},
    };
    slotsPlayer->dailyChallenges = {challenge(1, 10, 1)};
    openMenu();
    auto tournament = machine(106, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A null spec stands for being in the lobby.
        bank->spec = c.seatedAt == 0 ? nullptr : (c.tournament ? tournament : machine(c.seatedAt));
        // Every press closes the menu, so each case shows it again, and the log is cleared
        // afterwards to keep the showing out of the result.
        menu->show({});
        log.clear();
        menu->play(c.action, c.specId);
        step(3);
        Lines sent;
        for (const auto& line : log)
            if (line.rfind("Go", 0) == 0 || line == "ShowStoreSignal") sent.push_back(line);
        // Compared after filtering, so other lines logged while the menu closes do not matter.
        EXPECT_EQ(sent, c.sent);
        EXPECT_FALSE(menu->visible()) << "closed";
    }
}

TEST_F(ChallengeMenuViewTest, a_collect_press_releases_the_delayed_events_and_flies_the_chips) {
    auto done = challenge(1, 10, 10, 500);
    slotsPlayer->dailyChallenges = {done};
    // The inbox and the challenge hold the same reward object, which is how collecting from the
    // card can empty the inbox.
    slotsPlayer->pendingRewards->push_back(done->reward);
    openMenu();
    menu->show({});
    log.clear();
    press(menu->cards()[0]->collectButton());
    EXPECT_EQ(log[0], "disablePlayerUpdate on");
    EXPECT_EQ(log[1], "claim 1 without callbacks");
    // Only the start of the line is compared, because the origin depends on where the button lies.
    // The 1500 is the balance after landing, not the 500 won.
    EXPECT_EQ(log[2].rfind("fly 1500 from ", 0), 0u) << log[2];
    EXPECT_TRUE(slotsPlayer->pendingRewards->empty());
    ASSERT_TRUE(chipSpin->landing);
    chipSpin->landing();
    EXPECT_EQ(slotsPlayer->chips(), 1500);
    EXPECT_TRUE(menu->visible()) << "the pop-up stays open";
    step(3);
    // The challenge lets go of its reward as well, not just the inbox.
    EXPECT_FALSE(done->reward);
}

}  // namespace
}  // namespace lumi
