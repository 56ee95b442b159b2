// The slot control bar's win counters, counter labels, show and hide, enabling and chips.
#include <gtest/gtest.h>

#include <cmath>

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/util/i18n/Translation.h"
#include "slotscreen/mediator/slots/SlotsTemplateControlsMediator.h"
#include "src/slotscreen/support/ControlBarBed.h"

namespace lumi::testing {
namespace {

// Adds signal counters and short readers to the bar's fixture. The readers go through barView, so
// a test calls openBar before it uses them.
class SlotsTemplateControlsViewShowTest : public ControlBarBed {
protected:
    // How often a signal fired.
    int* count(BaseSignal& signal) {
        // Each counter is its own heap cell, so the pointer shared by the listener and the test
        // stays good when the vector grows.
        counts.push_back(std::make_unique<int>(0));
        int* n = counts.back().get();
        connections.push_back(signal.add([n](const ValueList&) { ++*n; }));
        return n;
    }
    double alpha(const std::string& name) const { return control(name)->alpha(); }
    std::string spinText() const {
        // The raw text is the key in braces, such as {UI.slots_spin}, so the checks don't depend
        // on a language. A context value that holds no Translation reads as "none".
        auto text = barView->getContextValue("spinButtonText").asHost<Translation>();
        return text ? text->raw() : "none";
    }
    // True while the bar's own process manager holds an animation of this name. The name goes once
    // the animation has ended or was completed early.
    bool tracked(const std::string& name) const { return barView->localProcessManager()->hasAnimation(name); }

    // Declared before the connections: members are destroyed in reverse order, so the connections
    // go while the cells their listeners write to still exist.
    std::vector<std::unique_ptr<int>> counts;
    std::vector<Connection> connections;
};

TEST_F(SlotsTemplateControlsViewShowTest, a_win_counts_one_second_up_to_30_and_three_above_and_shows_its_popup) {
    openBar();
    struct Case {
        double win;
        double duration;
    };
    // 30 is the last whole amount that counts for one second and 31 the first that takes three.
    // 0.5 shows that a fraction is counted too.
    for (const Case& c : std::vector<Case>{{30, 1}, {31, 3}, {0.5, 1}}) {
        // Forcing zero ends the count left by the row before, so each row starts from an idle bar.
        barView->forceWinAmount(0);
        barView->setWinAmount(c.win);
        EXPECT_EQ(barView->winAmountDuration(), c.duration) << c.win;
        EXPECT_TRUE(barView->isBangingUp()) << c.win;
        EXPECT_EQ(barView->winAmount(), c.win) << "reading gives the target";
    }
    // Forty steps outlast even a three-second count. The last row is the one still running, so the
    // odometer stops at 0.5.
    step(40);
    EXPECT_EQ(barView->winAmountOdometer()->value(), 0.5);
    // The test bar's animations leave telling alphas: showing a win pop-up ends at 0.5, hiding it
    // at 0.25, and 1 means that neither has played.
    EXPECT_DOUBLE_EQ(alpha("WinAmountPopup"), 0.5) << "ShowWinAmountPopup played";
}

TEST_F(SlotsTemplateControlsViewShowTest, with_its_own_bang_up_table_the_table_decides_the_count) {
    // The parts are chosen before openBar, which builds the bar from them.
    barParts.bangups = true;
    openBar();
    // The two amounts lie on either side of the built-in limit of 30, so an equal duration for
    // both must come from the table.
    for (double win : {30.0, 31.0}) {
        barView->forceWinAmount(0);
        barView->setWinAmount(win);
        EXPECT_EQ(barView->winAmountDuration(), 2) << win << ": the table's row";
    }
    // A null table takes away the bar's own one as well, and 31 falls back to the built-in three
    // seconds.
    barView->setBangups(Value::null(), nullptr);
    barView->forceWinAmount(0);
    barView->setWinAmount(31);
    EXPECT_EQ(barView->winAmountDuration(), 3) << "a game screen's table replaces it (none here)";
}

TEST_F(SlotsTemplateControlsViewShowTest, a_win_of_zero_or_less_or_no_number_forces_zero_and_leaves_the_popup) {
    openBar();
    // NaN compares false with every number, so a plain test for "zero or less" would let it
    // through; it needs its own handling.
    for (double win : {0.0, -4.0, std::nan("")}) {
        // Starting from 12 makes the zero below the result of setWinAmount and not a leftover.
        barView->forceWinAmount(12);
        barView->setWinAmount(win);
        step(10);
        EXPECT_EQ(barView->winAmountOdometer()->value(), 0) << win;
        EXPECT_FALSE(barView->isBangingUp()) << win;
        EXPECT_DOUBLE_EQ(alpha("WinAmountPopup"), 1) << "untouched";
    }
}

TEST_F(SlotsTemplateControlsViewShowTest, a_win_written_during_a_count_ends_that_count_and_counts_on) {
    openBar();
    int* reached = count(barView->targetReachedSignal());
    // The tally is cleared after this call, so it holds just what the writes below dispatch.
    barView->forceWinAmount(0);
    *reached = 0;
    barView->setWinAmount(100);
    step(3);
    ASSERT_TRUE(barView->isBangingUp());
    // The getter returns the target of the running count, 100, though the odometer is still on its
    // way there. That makes the new target 100 + 50 = 150; adding to the shown value would lose
    // part of the first win.
    barView->setWinAmount(barView->winAmount() + 50);
    EXPECT_EQ(*reached, 1) << "the first count ended";
    EXPECT_TRUE(barView->isBangingUp());
    EXPECT_EQ(barView->winAmount(), 150);
    // Ending the first count puts the odometer on 100 before the second one starts, so the display
    // doesn't fall back.
    EXPECT_GE(barView->winAmountOdometer()->value(), 100) << "counting on from the first target";
    step(40);
    EXPECT_EQ(*reached, 2);
    EXPECT_EQ(barView->winAmountOdometer()->value(), 150);
}

TEST_F(SlotsTemplateControlsViewShowTest, finishing_a_count_at_once_dispatches_only_when_one_runs) {
    openBar();
    int* reached = count(barView->targetReachedSignal());
    barView->forceWinAmount(0);
    *reached = 0;
    barView->quickBangBangupOdometer();
    EXPECT_EQ(*reached, 0) << "idle: nothing dispatched";
    barView->setWinAmount(500);
    step(2);
    barView->quickBangBangupOdometer();
    EXPECT_EQ(*reached, 1);
    EXPECT_EQ(barView->winAmountOdometer()->value(), 500);
    EXPECT_FALSE(barView->isBangingUp());

    // Forcing a value during a count gives the second dispatch, yet the odometer lands on the
    // forced 40 and not on the old target of 900.
    barView->setWinAmount(900);
    step(2);
    barView->forceWinAmount(40);
    EXPECT_EQ(*reached, 2) << "forcing ends the count with its completion";
    EXPECT_EQ(barView->winAmountOdometer()->value(), 40);
    EXPECT_FALSE(barView->isBangingUp());
}

TEST_F(SlotsTemplateControlsViewShowTest, the_free_spin_and_pick_wins_follow_their_own_rules) {
    openBar();
    // Member pointers let the same steps run against both counters, which differ in their progress
    // value, pop-up and odometer.
    struct Counter {
        void (SlotsTemplateControlsView::*set)(double);
        double (SlotsTemplateControlsView::*get)() const;
        const char* progress;
        const char* popup;
        std::shared_ptr<IOdometer> odometer;
    };
    // Free-spin wins share the pop-up and odometer of the ordinary win amount, while pick wins
    // have their own pair.
    const std::vector<Counter> counters{
        {&SlotsTemplateControlsView::setFreeSpinWinAmount, &SlotsTemplateControlsView::freeSpinWinAmount,
         "freeSpinWinAmountProgress", "WinAmountPopup", barView->winAmountOdometer()},
        {&SlotsTemplateControlsView::setPickBonusWinAmount, &SlotsTemplateControlsView::pickBonusWinAmount,
         "pickBonusWinAmountProgress", "PickWinAmountPopup", barView->pickWinAmountOdometer()},
    };
    for (const Counter& c : counters) {
        auto& bar = *barView;
        c.odometer->force(0);
        // Alpha 1 is a value that neither animation ends on, so the check after the write shows
        // whether the hide has played.
        control(c.popup)->setAlpha(1);
        (bar.*c.set)(0);
        step(10);
        EXPECT_DOUBLE_EQ(alpha(c.popup), 0.25) << c.popup << ": zero at a target of zero hides the pop-up";

        (bar.*c.set)(80);
        // The progress value holds the full target as soon as the setter returns, before the
        // odometer has moved through its three seconds.
        EXPECT_EQ(bar.getContextValue(c.progress).asNumber().value_or(0), 80) << c.progress;
        EXPECT_EQ((bar.*c.get)(), 80);
        EXPECT_EQ(c.odometer->duration(), 3);
        step(40);
        EXPECT_DOUBLE_EQ(alpha(c.popup), 0.5) << c.popup << ": shown";
        EXPECT_EQ(c.odometer->value(), 80);

        // Set back to 1 so that a replayed show would be seen as 0.5. Writing 80 again must start
        // neither the animation nor the odometer.
        control(c.popup)->setAlpha(1);
        (bar.*c.set)(80);
        step(10);
        EXPECT_DOUBLE_EQ(alpha(c.popup), 1) << c.popup << ": the same target does nothing more";
        EXPECT_FALSE(c.odometer->isPlaying());

        // The progress value is set to 1 by hand. If the negative win were written, it would read
        // -5 or 0 afterwards; it stays 1 while the odometer and pop-up still go to their zero
        // state.
        bar.setContextValue(c.progress, Value(1));
        (bar.*c.set)(-5);
        step(10);
        EXPECT_EQ(c.odometer->value(), 0);
        EXPECT_DOUBLE_EQ(alpha(c.popup), 0.25) << c.popup << ": hidden";
        EXPECT_EQ(bar.getContextValue(c.progress).asNumber().value_or(0), 1) << "below the shown value: not written";
    }
}

TEST_F(SlotsTemplateControlsViewShowTest, the_counters_show_a_positive_number_as_it_is_and_anything_else_as_zero) {
    openBar();
    struct Case {
        double value;
        const char* text;
    };
    // Fractions are kept, and a million is shown without separators. Zero, negative numbers and
    // NaN all end as "0".
    const std::vector<Case> cases{{2.5, "2.5"}, {12, "12"}, {0, "0"}, {-1, "0"}, {std::nan(""), "0"}, {1000000, "1000000"}};
    for (const Case& c : cases) {
        barView->setFreeSpinsRemainingAmount(c.value);
        barView->setFreeSpinsTotalAmount(c.value);
        barView->setPicksUsedAmount(c.value);
        barView->setPicksTotalAmount(c.value);
        for (const char* label : {"FreeSpinsRemaining", "FreeSpinsTotal", "PicksUsed", "PicksTotal"})
            EXPECT_EQ(counterText(label), c.text) << label << " " << c.value;
    }
    barView->setFreeSpinsTotalAmount(10);
    // The getter turns the label back into a number, so a caller can add to it: 10 + 5 = 15, where
    // joined text would give 105.
    barView->setFreeSpinsTotalAmount(barView->freeSpinsTotalAmount() + 5);
    EXPECT_EQ(barView->freeSpinsTotalAmount(), 15) << "read as a number";
    control<ui::Label>("PicksUsed")->setText("7");
    barView->setPicksUsedAmount(7);
    EXPECT_EQ(counterText("PicksUsed"), "7") << "the shown number changes nothing";
}

TEST_F(SlotsTemplateControlsViewShowTest, showing_and_hiding_the_bar) {
    openBar();
    int* shown = count(barView->showControlsCompleteSignal());
    int* hidden = count(barView->hideControlsCompleteSignal());
    barView->showControls();
    // The bar counts as shown once it is laid out, so this call has nothing to do and dispatches
    // nothing.
    EXPECT_EQ(*shown, 0) << "already shown at layout";
    barView->hideControls();
    EXPECT_TRUE(tracked("HideControls"));
    bool shownInsideTheCall = false;
    // This listener is added right before the call and checked right after it, with no step
    // between, which proves that the signal fires before showControls returns.
    connections.push_back(barView->showControlsCompleteSignal().add([&](const ValueList&) { shownInsideTheCall = true; }));
    barView->showControls();
    EXPECT_TRUE(shownInsideTheCall);
    barView->showControls();
    EXPECT_EQ(*shown, 1) << "twice acts once";
    EXPECT_FALSE(tracked("HideControls"));
    EXPECT_FALSE(tracked("RefreshControls")) << "started and stopped at once";
    // Ten steps would be enough for the hide to end by itself, as the last lines show, so a late
    // signal from the interrupted hide would turn up here.
    step(10);
    EXPECT_EQ(*hidden, 0) << "the hide was completed without its signal";
    barView->hideControls();
    step(10);
    EXPECT_EQ(*hidden, 1) << "when its animation ends";
}

TEST_F(SlotsTemplateControlsViewShowTest, the_skip_button_and_the_prompts) {
    openBar();
    // Disabled first, so that the enabled state seen next is the work of showSkipButton.
    barView->disableSkipButton();
    barView->showSkipButton();
    EXPECT_TRUE(barView->skipButton()->isEnabled());
    EXPECT_TRUE(tracked("ShowSkip"));
    EXPECT_FALSE(tracked("HideSkip")) << "completed";
    barView->hideSkipButton();
    EXPECT_TRUE(barView->skipButton()->isEnabled()) << "keeps its enabled state";
    EXPECT_FALSE(tracked("ShowSkip"));
    EXPECT_TRUE(tracked("HideSkip"));
    barView->showSkipButtonText();
    EXPECT_FALSE(tracked("ShowSkipText")) << "the bar has no such animation: nothing played or tracked";

    int* prompted = count(barView->showFreeSpinPromptCompleteSignal());
    int* unprompted = count(barView->hideFreeSpinPromptCompleteSignal());
    barView->showFreeSpinPrompt();
    barView->hideFreeSpinPrompt();
    // No step has run since the calls, so both prompts complete at once and a caller must be ready
    // for the signal inside the call.
    EXPECT_EQ(*prompted, 1);
    EXPECT_EQ(*unprompted, 1);

    barView->setAutoPlayEnabled(true);
    EXPECT_EQ(barView->getContextValue("autoPlayEnabled").asBool(), true);
    EXPECT_FALSE(tracked("RefreshControls")) << "untracked";
    barView->setSpinButtonText(SlotsTemplateControlsView::STOP_TEXT);
    EXPECT_EQ(spinText(), "{UI.slots_spin_stop}");
    barView->setAutoPlayEnabled(false);
    // With auto play off, the stop text in place and the game controls hidden, enableSpin has both
    // the label and the controls to restore.
    barView->hideGameControls();
    barView->enableSpin();
    EXPECT_EQ(spinText(), "{UI.slots_spin}");
    EXPECT_TRUE(barView->gameControlsShown());
}

TEST_F(SlotsTemplateControlsViewShowTest, the_free_spin_counters_go_down_and_up) {
    spec->hideFreeSpinPopup = true;
    openBar();
    int* up = count(barView->showFreeSpinControlsCompleteSignal());
    int* down = count(barView->hideFreeSpinControlsCompleteSignal());
    // The counters start in the up state. With this flag set, a hide request is dropped without
    // its completion signal, so nobody should wait for one.
    barView->setFreeSpinControlsAlwaysUp(true);
    barView->hideFreeSpinControls();
    EXPECT_TRUE(barView->freeSpinControlsVisible());
    EXPECT_EQ(*down, 0) << "always up: nothing at all";
    barView->setFreeSpinControlsAlwaysUp(false);
    barView->hideFreeSpinControls();
    EXPECT_TRUE(tracked("HideFreeSpinsPopup")) << "played even where the spec hides the pop-up";
    // The first hide dispatches when its animation ends. The second finds the counters down and
    // dispatches before it returns, so each request still gets one signal.
    step(10);
    EXPECT_EQ(*down, 1);
    barView->hideFreeSpinControls();
    EXPECT_EQ(*down, 2) << "already down: at once";

    barView->showFreeSpinControls();
    // The visible flag is set even though the spec suppresses the pop-up, because canChangeBet
    // depends on the flag and not on what is drawn.
    EXPECT_TRUE(barView->freeSpinControlsVisible()) << "up, so bets stay locked";
    EXPECT_FALSE(barView->canChangeBet());
    EXPECT_FALSE(tracked("ShowFreeSpinsPopup"));
    step(10);
    EXPECT_EQ(*up, 0) << "nothing played, nothing dispatched";

    // The spec is read at each show and not copied when the bar is built: changing it on the live
    // bar brings back the animation and its completion signal.
    spec->hideFreeSpinPopup = false;
    barView->hideFreeSpinControls();
    step(10);
    barView->showFreeSpinControls();
    EXPECT_TRUE(tracked("ShowFreeSpinsPopup"));
    step(10);
    EXPECT_EQ(*up, 1);
}

TEST_F(SlotsTemplateControlsViewShowTest, the_pick_controls_and_the_other_controls) {
    openBar();
    // Picking takes the spin and bet controls away as a group; hidePickControls has to give them
    // back.
    barView->showPickControls();
    EXPECT_FALSE(barView->spinButton()->isEnabled());
    EXPECT_FALSE(barView->spinBetControlsEnabled());
    EXPECT_FALSE(barView->maxBet()->visible());
    EXPECT_TRUE(tracked("ShowPicksPopup"));

    barView->disableOtherControls();
    for (const char* button : {"Buy0", "SmBuyButton", "FacebookConnectButton", "HelpButton"})
        EXPECT_FALSE(control<ui::Button>(button)->isEnabled()) << button;
    auto sideBar = standIn(barView->deluxeSideBarView());
    ASSERT_TRUE(sideBar);
    EXPECT_EQ(sideBar->calls(), std::vector<std::string>{"disableButtons"});

    // Leaving the pick controls also enables the buy and Facebook buttons that
    // disableOtherControls had switched off. SmBuyButton is not part of that set.
    barView->hidePickControls();
    EXPECT_TRUE(barView->spinButton()->isEnabled());
    EXPECT_TRUE(barView->maxBet()->visible());
    EXPECT_FALSE(tracked("ShowPicksPopup"));
    EXPECT_TRUE(tracked("HidePicksPopup"));
    for (const char* button : {"Buy0", "FacebookConnectButton"}) EXPECT_TRUE(control<ui::Button>(button)->isEnabled()) << button;
    EXPECT_FALSE(control<ui::Button>("SmBuyButton")->isEnabled()) << "only the other controls enable it";

    barView->enableOtherControls();
    for (const char* button : {"Buy0", "SmBuyButton", "FacebookConnectButton", "HelpButton"})
        EXPECT_TRUE(control<ui::Button>(button)->isEnabled()) << button;
    // No call was added by hidePickControls, so the side bar stays disabled until
    // enableOtherControls runs.
    EXPECT_EQ(sideBar->calls(), (std::vector<std::string>{"disableButtons", "enableButtons"}));
}

TEST_F(SlotsTemplateControlsViewShowTest, flying_chips_and_the_tutorial_content) {
    openBar();
    barView->playChipBounce();
    step(10);
    EXPECT_DOUBLE_EQ(alpha("CreditChip"), 0.5) << "HUDBounce on the chip";
    barView->playerChipsAmount()->force(0);
    // The second argument is the duration in seconds. Five steps are too few for it and eleven in
    // all are enough.
    barView->bangUpChips(5000, 1);
    step(5);
    EXPECT_LT(barView->playerChipsAmount()->value(), 5000);
    step(6);
    EXPECT_EQ(barView->playerChipsAmount()->value(), 5000) << "in one second";

    auto tournamentBar = standIn(barView->tournamentSideBarView());
    auto sideBar = standIn(barView->deluxeSideBarView());
    barView->showNonFtueContent();
    EXPECT_EQ(sideBar->calls(), std::vector<std::string>{}) << "the home area is visible: nothing";
    // A visible home area blocks showNonFtueContent, so it is hidden before the second try, which
    // then reaches both side bars.
    control("HomeArea")->setVisible(false);
    barView->showNonFtueContent();
    EXPECT_EQ(sideBar->calls(), std::vector<std::string>{"showNonFtueContent"});
    // The first entry comes from the bar's setup, when the side bar was given its controls; the
    // second is the call made here.
    EXPECT_EQ(tournamentBar->calls(), (std::vector<std::string>{"setSlotsControls", "showNonFtueContent"}));
    barView->hideNonFtueContent();
    EXPECT_EQ(sideBar->calls(), (std::vector<std::string>{"showNonFtueContent", "hideNonFtueContent"}));
}

TEST_F(SlotsTemplateControlsViewShowTest, the_controller_steps_the_bet_through_the_valid_line_bets) {
    // Mapped before the bar opens, so that the bar gets the mediator that answers its buttons.
    mediatorMap.map<SlotsTemplateControlsView, SlotsTemplateControlsMediator>();
    openBar();
    std::vector<double> announced;
    connections.push_back(barView->betAmountSetSignal().add([&](const ValueList& values) {
        // -1 stands for a missing or non-numeric value and can't be mistaken for one of the bets.
        announced.push_back(values.empty() ? -1 : values[0].asNumber().value_or(-1));
    }));
    auto press = [&](const char* button) { control<ui::Button>(button)->dispatchEventWith(ui::Button::TRIGGERED); };
    press("RaiseBetButton");
    EXPECT_EQ(barView->lineBet(), 200) << "bets locked while the free-spin counters are up";
    barView->hideFreeSpinControls();
    // From index 1 the first two presses give 500 and 1000. The other two find the end of the list
    // and neither move the bet nor announce it.
    for (int i = 0; i < 4; ++i) press("RaiseBetButton");
    EXPECT_EQ(barView->betIndex(), 3);
    EXPECT_EQ(barView->lineBet(), 1000);
    EXPECT_FALSE(barView->raiseBetButton()->isEnabled());
    press("LowerBetButton");
    EXPECT_EQ(barView->lineBet(), 500);
    // The list also shows that the press made while bets were locked announced nothing.
    EXPECT_EQ(announced, (std::vector<double>{500, 1000, 500}));
    int* spins = count(barView->spinButtonSignal());
    press("SpinButton");
    EXPECT_EQ(*spins, 1);
}

}  // namespace
}  // namespace lumi::testing
