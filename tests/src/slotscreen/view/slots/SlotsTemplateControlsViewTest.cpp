// The slot control bar's construction, sub-screens, layout and bet state.
#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/view/ChipSpinTarget.h"
#include "platform/error/Error.h"
#include "slotscreen/view/slots/SlotsTemplatePaytableView.h"
#include "src/slotscreen/support/ControlBarBed.h"

namespace lumi::testing {
namespace {

// Uses the bed as it is; the class gives these tests a suite name of their own.
class SlotsTemplateControlsViewTest : public ControlBarBed {};

TEST_F(SlotsTemplateControlsViewTest, the_default_line_bet_picks_its_index_or_the_next_valid_bet) {
    struct Case {
        std::vector<double> valid;
        double defaultBet;
        int32_t index;
        double lineBet;
    };
    // A default that isn't in the list moves up to the next valid bet: 300 gives 500 at index 2.
    // One below the list gives the first bet, and one above it, such as 5000, gives the last.
    const std::vector<Case> cases{
        {{100, 200, 500, 1000}, 200, 1, 200}, {{100, 200, 500, 1000}, 300, 2, 500},
        {{100, 200, 500, 1000}, 50, 0, 100},  {{100, 200, 500, 1000}, 5000, 3, 1000},
        {{100, 200, 500, 1000}, 100, 0, 100}, {{100, 200, 500, 1000}, 1000, 3, 1000},
        {{100, 200, 500, 1000}, 501, 3, 1000}, {{250}, 40, 0, 250},
    };
    openBar();
    for (const Case& c : cases) {
        // The player's bets change under a live bar, so initDefaultLineBet has to read them afresh
        // on each call.
        slotsPlayer->validLineBets = c.valid;
        slotsPlayer->defaultLineBet = c.defaultBet;
        // Cleared first, so that the 3 read below shows initDefaultLineBet setting the lines too.
        barView->setLines(0);
        barView->initDefaultLineBet();
        EXPECT_EQ(barView->getDefaultLineBetIndex(), c.index) << c.defaultBet;
        EXPECT_EQ(barView->betIndex(), c.index) << c.defaultBet;
        EXPECT_EQ(barView->lineBet(), c.lineBet) << c.defaultBet;
        EXPECT_EQ(barView->lines(), 3) << "the machine's paylines";
    }
}

TEST_F(SlotsTemplateControlsViewTest, the_bet_buttons_follow_the_index_and_the_line_bet_stays) {
    struct Case {
        std::vector<double> valid;
        int32_t index;
        bool lower, raise;
    };
    // Lowering is off at the first index and raising at the last. A list with one bet is at both
    // ends, so both buttons are off.
    const std::vector<Case> cases{
        {{100, 200, 500, 1000}, 0, false, true},
        {{100, 200, 500, 1000}, 2, true, true},
        {{100, 200, 500, 1000}, 3, true, false},
        {{500}, 0, false, false},
    };
    openBar();
    for (const Case& c : cases) {
        slotsPlayer->validLineBets = c.valid;
        // 777 is in none of the lists, so a setBetIndex that also wrote the line bet would be
        // noticed.
        barView->setLineBet(777);
        barView->setBetIndex(c.index);
        EXPECT_EQ(barView->lowerBetButton()->isEnabled(), c.lower) << c.index;
        EXPECT_EQ(barView->raiseBetButton()->isEnabled(), c.raise) << c.index;
        EXPECT_EQ(barView->lineBet(), 777) << "writing the index leaves the line bet";
    }
}

TEST_F(SlotsTemplateControlsViewTest, a_player_without_valid_line_bets_gets_a_bar_at_zero_with_both_bet_buttons_off) {
    // Emptied before the bar opens, because the default bet is picked during layout.
    slotsPlayer->validLineBets.clear();
    openBar();
    ASSERT_TRUE(barView->isLoaded());
    EXPECT_EQ(barView->getDefaultLineBetIndex(), 0);
    EXPECT_EQ(barView->lineBet(), 0);
    EXPECT_FALSE(barView->lowerBetButton()->isEnabled());
    EXPECT_FALSE(barView->raiseBetButton()->isEnabled());
    // The empty list is reported as one client error and the bar still loads.
    EXPECT_EQ(clientErrors("SlotsTemplateControlsView"), 1);
    // An index outside the list, negative or too large, reads as a bet of 0 and not as an error.
    EXPECT_EQ(barView->validLineBetAt(-1), 0);
    EXPECT_EQ(barView->validLineBetAt(4), 0);
}

TEST_F(SlotsTemplateControlsViewTest, the_total_bet_is_the_line_bet_times_the_multiplier_in_short_currency) {
    openBar();
    // The multiplier is 25, so the default line bet of 200 gives 5000.
    EXPECT_EQ(barView->getTotalBet(), 200 * 25);
    EXPECT_EQ(barView->getContextValue("totalBet").asString().value_or(""), "5,000");
    EXPECT_EQ(control<IOdometer>("TotalBet")->text(), "5,000");
    struct Case {
        double lineBet;
        const char* text;
    };
    // 1000 x 25 is still written in full, 4000 x 25 = 100000 becomes 100K, and 50000 x 25 =
    // 1250000 is rounded to 1.3M.
    for (const Case& c : std::vector<Case>{{1000, "25,000"}, {4000, "100K"}, {50000, "1.3M"}, {0, "0"}}) {
        barView->setLineBet(c.lineBet);
        EXPECT_EQ(barView->getContextValue("totalBet").asString().value_or(""), c.text) << c.lineBet;
        EXPECT_EQ(control<IOdometer>("TotalBet")->text(), c.text) << c.lineBet;
    }
    barView->setLineBet(100);
    // A bet passed in is multiplied in place of the line bet: 400 x 25 = 10000, although the line
    // bet is 100.
    barView->setTotalBetContextVariable(400);
    EXPECT_EQ(barView->getContextValue("totalBet").asString().value_or(""), "10,000") << "the bet given";
    // NaN means that no bet was given, so the text goes back to the line bet: 100 x 25 = 2500.
    barView->setTotalBetContextVariable(std::nan(""));
    EXPECT_EQ(barView->getContextValue("totalBet").asString().value_or(""), "2,500") << "the line bet";
}

TEST_F(SlotsTemplateControlsViewTest, a_bar_without_its_optional_controls_lays_out) {
    barParts.totalBet = false;
    barParts.smBuyButton = false;
    barParts.hosts = false;
    openBar();
    ASSERT_TRUE(barView->isLoaded());
    // The context value is written even when there is no TotalBet control to show it.
    EXPECT_EQ(barView->getContextValue("totalBet").asString().value_or(""), "5,000");
    // These calls carry no expectation of their own; they have to get through with SmBuyButton
    // absent.
    barView->disableOtherControls();
    barView->enableOtherControls();
    // With its host missing, the paytable has nowhere to be placed and is left without a parent.
    barView->showInfoMessage(2, nullptr);
    EXPECT_FALSE(barView->paytableView()->parent()) << "a sub-screen without its host is dropped";
}

TEST_F(SlotsTemplateControlsViewTest, the_progressive_banner_hears_when_the_line_bet_crosses_the_minimum) {
    spec->hasProgressives = true;
    // The minimum itself counts as eligible, so 500 is the first bet that qualifies.
    spec->minProgressiveBet = 500;
    slotsPlayer->defaultLineBet = 200;
    openBar();
    auto banner = standIn(barView->progressiveView());
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->calls(), std::vector<std::string>{"onNotEligible"}) << "the first line bet, 200";
    // 500 crosses upwards, 1000 stays above and is not reported, and 200 crosses downwards. Three
    // bets add two calls to the first one.
    for (double bet : {500.0, 1000.0, 200.0}) barView->setLineBet(bet);
    EXPECT_EQ(banner->calls(), (std::vector<std::string>{"onNotEligible", "onEligible", "onNotEligible"}));
    // Each of these two writes crosses the minimum, which brings the three calls to five.
    barView->setLineBet(500);
    barView->setLineBet(100);
    EXPECT_EQ(banner->calls().back(), "onNotEligible") << "falling from the minimum itself";
    EXPECT_EQ(banner->calls().size(), 5u);
}

TEST_F(SlotsTemplateControlsViewTest, without_progressives_there_is_no_banner_to_hear) {
    openBar();
    EXPECT_FALSE(barView->progressiveView());
    // Has to pass with no banner to tell; coming through the call is the whole check.
    barView->setLineBet(1000);
}

TEST_F(SlotsTemplateControlsViewTest, the_sub_screens_follow_the_machine) {
    // The first three flags after the name describe the machine, and the four after them say which
    // sub-screens must exist.
    struct Case {
        const char* name;
        bool includeSideBar, tournament, hasProgressives;
        bool sideBar, deluxe, tournamentPopups, progressive;
    };
    // A tournament machine trades the deluxe side bar for the award, refund and finished pop-ups.
    // Without a side bar both side views are absent.
    const std::vector<Case> cases{
        {"plain machine", true, false, false, true, true, false, false},
        {"no side bar", false, false, false, false, false, false, false},
        {"tournament", true, true, false, true, false, true, false},
        {"progressive", false, false, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        spec->includeSideBar = c.includeSideBar;
        spec->tournament = c.tournament;
        spec->hasProgressives = c.hasProgressives;
        spec->minProgressiveBet = 500;
        openBar();
        ASSERT_TRUE(barView->isLoaded()) << c.name;
        EXPECT_TRUE(barView->paytableView()) << c.name;
        EXPECT_EQ(barView->paytableView()->specId(), SPEC_ID);
        EXPECT_TRUE(barView->rateAppView()) << c.name;
        EXPECT_TRUE(barView->levelUpView()) << c.name;
        EXPECT_EQ(bool(barView->tournamentSideBarView()), c.sideBar) << c.name;
        EXPECT_EQ(bool(barView->deluxeSideBarView()), c.deluxe) << c.name;
        EXPECT_EQ(bool(barView->tournamentAwardView()), c.tournamentPopups) << c.name;
        EXPECT_EQ(bool(barView->tournamentRefundView()), c.tournamentPopups) << c.name;
        EXPECT_EQ(bool(barView->tournamentFinishedView()), c.tournamentPopups) << c.name;
        EXPECT_EQ(bool(barView->progressiveView()), c.progressive) << c.name;
        // These three are absent for every machine in the table.
        EXPECT_FALSE(barView->competitionAwardView());
        EXPECT_FALSE(barView->competitionInfoView());
        EXPECT_FALSE(barView->competitionPrizesView());
        if (c.sideBar) {
            // The side bar is handed the bar it belongs to and sits in the host control made for
            // it.
            EXPECT_EQ(standIn(barView->tournamentSideBarView())->slotsControls(), barView.get());
            EXPECT_EQ(barView->tournamentSideBarView()->parent().get(), barView->getControl("TournamentSideBar").get());
        }
        EXPECT_EQ(barView->rateAppView()->name(), "RateUs");
        EXPECT_EQ(barView->rateAppView()->parent().get(), barView->getControl("RateUs").get()) << c.name;
        // One bar may live at a time, so each row takes its bar off the stage and disposes it
        // before the next openBar.
        barView->removeFromParent();
        frame();
        barView->dispose();
        barView = nullptr;
    }
}

TEST_F(SlotsTemplateControlsViewTest, the_side_bars_stay_hidden_during_the_tutorial) {
    // Set before the bar opens, since the views are made then and their visibility is checked
    // right after.
    slotsPlayer->ftue = true;
    openBar();
    EXPECT_FALSE(barView->tournamentSideBarView()->visible());
    EXPECT_FALSE(barView->deluxeSideBarView()->visible());
}

TEST_F(SlotsTemplateControlsViewTest, layout_complete_sets_up_the_bar) {
    openBar();
    ASSERT_TRUE(barView->isLoaded());
    EXPECT_TRUE(barView->spinButton()->isLongPressEnabled());
    for (const char* counter : {"FreeSpinsRemaining", "FreeSpinsTotal", "PicksUsed", "PicksTotal"})
        EXPECT_EQ(counterText(counter), "0") << counter;
    for (const char* popup : {"WinAmountPopup", "FreeSpinsPopup", "PickWinAmountPopup", "PicksPopup"})
        EXPECT_FALSE(control(popup)->visible()) << popup;
    // The flag has to be cleared during layout, or the bar would open as if a pick bonus were
    // running, with its spin and bet controls held back.
    EXPECT_FALSE(barView->pickControlsVisible()) << "the pick flag starts set and is cleared";
    EXPECT_TRUE(barView->spinBetControlsEnabled());
    EXPECT_TRUE(barView->maxBet()->visible());
    EXPECT_TRUE(barView->controlsVisible());
    EXPECT_EQ(barView->getContextValue("isInTournament").asBool(), false);
    EXPECT_EQ(barView->getContextValue("pickBonusIsWheel").asBool(), false);
    EXPECT_EQ(barView->getContextValue("theme").asString().value_or(""), spec->theme());
    // The default bet of 200 is the second valid bet, hence index 1.
    EXPECT_EQ(barView->betIndex(), 1);
    EXPECT_EQ(barView->lineBet(), 200);
    EXPECT_EQ(barView->lines(), 3);
    EXPECT_EQ(barView->chipSpinTarget(), control("CreditChip"));
    EXPECT_EQ(barView->creditChip(), control("CreditChip"));
    EXPECT_TRUE(barView->localProcessManager());
    // The bar's process manager is registered with the scheduler under this name, and both ways of
    // reaching it give the same object.
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("SlotsControls"), barView->localProcessManager());
    EXPECT_EQ(barView->spacebarSignal().name(), "spacebarSignal");
}

TEST_F(SlotsTemplateControlsViewTest, the_bets_stay_locked_until_the_free_spin_counters_go_down) {
    openBar();
    EXPECT_FALSE(barView->canChangeBet()) << "the free-spin flag starts set";
    barView->hideFreeSpinControls();
    EXPECT_TRUE(barView->canChangeBet());
    // Auto play is switched on before the controls are hidden, so the following show request is
    // the one refused.
    barView->setAutoPlayEnabled(true);
    barView->hideGameControls();
    barView->showGameControls();
    EXPECT_FALSE(barView->gameControlsShown()) << "auto play keeps them hidden";
    EXPECT_FALSE(barView->canChangeBet());
    // Ending auto play lifts the refusal but doesn't show the controls by itself here; the test
    // asks for them again before bets open.
    barView->setAutoPlayEnabled(false);
    barView->showGameControls();
    EXPECT_TRUE(barView->canChangeBet());
}

TEST_F(SlotsTemplateControlsViewTest, one_bar_lives_at_a_time) {
    openBar();
    EXPECT_EQ(SlotsTemplateControlsView::instance(), barView.get());
    // The constructor throws while another bar lives. C++ runs no destructor for an object whose
    // constructor threw, so the failed bar can't clear the live instance on its way out.
    try {
        SlotsTemplateControlsView second(SPEC_ID);
        FAIL() << "a second bar was made";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Creating multiple SlotsTemplateControlsView. This is a singleton.");
    }
    EXPECT_EQ(SlotsTemplateControlsView::instance(), barView.get()) << "the live bar untouched";
    barView->removeFromParent();
    frame();
    barView->dispose();
    // Dispose gives up the instance, not destruction: barView still holds the old bar at this
    // point.
    EXPECT_EQ(SlotsTemplateControlsView::instance(), nullptr);
    auto next = std::make_shared<SlotsTemplateControlsView>(SPEC_ID);
    EXPECT_EQ(SlotsTemplateControlsView::instance(), next.get());
    // Handing the new bar to the fixture keeps it alive past the end of this body and releases the
    // old one.
    barView = next;
}

TEST_F(SlotsTemplateControlsViewTest, the_live_bar_receives_flying_chips_until_it_is_disposed) {
    openBar();
    // The cast picks the ChipSpinTarget part of the bar, whose address may differ from that of the
    // whole object.
    EXPECT_EQ(ChipSpinTarget::first().get(), static_cast<ChipSpinTarget*>(barView.get()));
    {
        // A lobby HUD that lives beside it outranks it.
        class Hud : public ChipSpinTarget {
        public:
            std::shared_ptr<DisplayObject> chipSpinTarget() const override { return nullptr; }
            void playChipBounce() override {}
            void bangUpChips(double, double) override {}
        } hud;
        // The registration lasts as long as this object. It is declared after the HUD, so it goes
        // first at the end of the block and leaves no entry for a destroyed target.
        ChipSpinTarget::Registration place(ChipSpinTarget::Rank::LobbyHud, hud);
        EXPECT_EQ(ChipSpinTarget::first().get(), &hud);
    }
    barView->removeFromParent();
    frame();
    barView->dispose();
    // With the HUD's registration and the bar both gone, no target is left to receive chips.
    EXPECT_FALSE(ChipSpinTarget::first());
}

TEST_F(SlotsTemplateControlsViewTest, the_paytable_also_loads_the_bundles_the_screen_adds) {
    openBar();
    // Added twice on purpose: the paytable keeps a bundle name once, so repeated requests are
    // harmless to its list.
    barView->addPaytableBundleDependency("Lucky Reels");
    barView->addPaytableBundleDependency("Lucky Reels");
    EXPECT_EQ(barView->paytableView()->resourceBundleDependencies(), std::vector<std::string>{"Lucky Reels"});
}

TEST_F(SlotsTemplateControlsViewTest, leaving_the_stage_completes_the_bar_animations_and_ends_its_scheduler) {
    openBar();
    bool hidden = false;
    barView->hideControlsCompleteSignal().add([&](const ValueList&) { hidden = true; });
    barView->hideControls();
    // The hide has to be running here, or the missing callback below would prove nothing.
    ASSERT_TRUE(barView->localProcessManager()->hasAnimation("HideControls"));
    barView->removeFromParent();
    // Runs a frame after the removal, before the animation and the scheduler are checked.
    frame();
    EXPECT_FALSE(hidden) << "completed without its callback";
    EXPECT_FALSE(bed.scheduler->getMiniProcessManager("SlotsControls"));
}

}  // namespace
}  // namespace lumi::testing

namespace lumi::testing {
namespace {

// Runs the whole slot screen with its real control bar, to check what passes between the two.
class SlotScreenWithItsBarTest : public ControlBarBed {
protected:
    // Runs after the bed's own constructor, so the null maker wins over one set there and the
    // screen makes the bar itself.
    SlotScreenWithItsBarTest() { SlotsTemplateView::setControlsMaker(nullptr); }
};

TEST_F(SlotScreenWithItsBarTest, the_slot_screen_makes_the_real_bar_and_hands_it_the_theme) {
    // Done before the screen opens, because the real bar is built while it loads.
    useBarBundle();
    open();
    ASSERT_TRUE(view->isLoaded()) << "the screen with its bar";
    // The screen hands out its controls under another type; the cast succeeds only if the real bar
    // was made.
    auto bar = std::dynamic_pointer_cast<SlotsTemplateControlsView>(view->controlsView());
    ASSERT_TRUE(bar);
    EXPECT_EQ(SlotsTemplateControlsView::instance(), bar.get());
    EXPECT_EQ(bar->specId(), SPEC_ID);
    // The bundle name comes from the screen, as the test itself adds none.
    EXPECT_EQ(bar->paytableView()->resourceBundleDependencies(), std::vector<std::string>{"Lucky Reels"});
    EXPECT_EQ(bar->lineBet(), 200);
    bar->forceWinAmount(0);
    // Starts a count whose end the payout frame must hear about, so it has to be running before
    // the spray begins.
    bar->setWinAmount(10);
    view->payoutView()->setLayoutComplete();
    view->payoutView()->initPayoutFrameAndPlay(100);
    // Ends the count at once, which dispatches the target-reached signal.
    bar->quickBangBangupOdometer();
    // Gives a spray that was still running time to play more sounds; a single entry shows that it
    // had stopped.
    frame(40);
    EXPECT_EQ(view->payoutView()->coinSpraySounds(), std::vector<std::string>{"coinSpraySmall"})
        << "the count's end reaches the payout frame and stops its coin spray";
    // Set on the screen and read on the bar, which shows that the screen passes the flag on.
    view->setProgressiveEnabled(true);
    EXPECT_TRUE(bar->progressiveEnabled());
    view->removeFromParent();
    frame();
    view->dispose();
    EXPECT_EQ(SlotsTemplateControlsView::instance(), nullptr) << "the bar goes with the screen";
}

}  // namespace
}  // namespace lumi::testing
