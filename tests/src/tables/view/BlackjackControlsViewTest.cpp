// The blackjack control bar: one at a time, its sub-screens, its start state, the panels'
// slides, the label pairs, the bar's disabling, the total bet, the double-down indicator, the
// bet to repeat and the chips' landing.

#include "tables/view/BlackjackControlsView.h"

#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "core/view/ChipSpinTarget.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "lobby/view/lobby/LobbyControlsView.h"
#include "platform/error/Error.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"
#include "src/tables/support/BlackjackBarBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Names = std::vector<std::string>;

// The constructor claims the single slot, and either disposal or destruction must free it. Here
// the first bar is still owned by its pointer after dispose(), so the slot empties through
// disposal itself and not through the destructor.
TEST(BlackjackControlsViewTest, a_second_live_bar_is_refused_and_a_disposed_one_makes_room) {
    TableHost host;
    auto first = std::make_shared<BlackjackControlsView>(host);
    EXPECT_EQ(BlackjackControlsView::instance(), first.get());
    try {
        BlackjackControlsView second(host);
        FAIL() << "a second bar was made";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Creating multiple BlackjackControlsView. This is a singleton.");
    }
    // A refused constructor still unwinds the bases and members already built, and that unwinding
    // must not clear the slot held by the first bar.
    EXPECT_EQ(BlackjackControlsView::instance(), first.get()) << "the live one stays";
    first->dispose();
    EXPECT_EQ(BlackjackControlsView::instance(), nullptr);
    {
        BlackjackControlsView dropped(host);
    }
    EXPECT_EQ(BlackjackControlsView::instance(), nullptr) << "a bar let go without disposal leaves too";
    // The temporary bar dies at the end of its statement, which leaves the slot free for the tests
    // that follow.
    EXPECT_NO_THROW(BlackjackControlsView again(host));
}

TEST(BlackjackControlsViewTest, the_bar_keeps_its_table_and_spec_and_lands_chips_while_it_lives) {
    TableHost host;
    host.tableSpec = std::make_shared<TableSpec>();
    auto bar = std::make_shared<BlackjackControlsView>(host);
    EXPECT_EQ(bar->name(), "BlackjackControls");
    EXPECT_EQ(bar->layoutName(), "Controls_layout");
    EXPECT_EQ(&bar->tableView(), &host);
    const auto atConstruction = host.tableSpec;
    host.tableSpec = std::make_shared<TableSpec>();
    // The spec is taken once, at construction. Giving the host another one later doesn't reach a
    // bar that already exists.
    EXPECT_EQ(bar->spec(), atConstruction);
    EXPECT_EQ(ChipSpinTarget::first().get(), bar.get());
    // Among the live bars the lobby's comes first, then this one, then the slot machine's.
    auto slotBar = std::make_shared<SlotsTemplateControlsView>(7);
    // The slot machine's bar is newer but doesn't take over, while the lobby's bar below is newest
    // and does, so rank decides and not the order of creation.
    EXPECT_EQ(ChipSpinTarget::first().get(), bar.get());
    {
        auto lobbyBar = std::make_shared<LobbyControlsView>(std::weak_ptr<LobbyView>());
        EXPECT_EQ(ChipSpinTarget::first().get(), lobbyBar.get());
        lobbyBar->dispose();
    }
    bar->dispose();
    // Disposal alone withdraws a bar as a landing target, since the test still holds a pointer to
    // it here.
    EXPECT_EQ(ChipSpinTarget::first().get(), slotBar.get());
    slotBar->dispose();
}

TEST(BlackjackControlsViewTest, the_four_table_screens_come_after_the_hud_bars_six) {
    BlackjackBarBed t;
    auto bar = std::make_shared<BlackjackControlsView>(t.host);
    bar->inject(*t.in);
    Names hosts;
    for (const auto& [host, view] : bar->subViews()) hosts.push_back(host);
    // Guards the iterator arithmetic below, which would be undefined with fewer than four entries.
    ASSERT_GE(hosts.size(), 4u);
    EXPECT_EQ(Names(hosts.end() - 4, hosts.end()), (Names{"LevelUp", "RateUs", "TournamentSideBar", "SideBar"}));
    ASSERT_TRUE(bar->tournamentSideBarView());
    EXPECT_EQ(bar->tournamentSideBarView()->specId(), -1);
    EXPECT_TRUE(bar->levelUpView() && bar->rateUsView() && bar->sideBarView());
    bar->dispose();
}

// Opening must put the panels at their hidden places directly. A slide still running at this point
// would be found under the panel's name in the process manager, which is why its absence is
// checked as well as the position.
TEST(BlackjackControlsViewTest, the_layout_starts_with_every_panel_out_at_once_and_every_button_off) {
    BlackjackBarBed t;
    t.open();
    auto& bar = *t.bar;
    EXPECT_FALSE(bar.dealButton()->visible());
    EXPECT_FALSE(bar.hitButton()->isEnabled());
    EXPECT_TRUE(bar.hitButton()->visible());
    struct Row {
        std::shared_ptr<DisplayObject> panel;
        double hiddenX;
        Names buttons;
    };
    for (const Row& row : std::vector<Row>{{bar.betPanel(), -400, {"RaiseBetButton", "LowerBetButton"}},
                                           {bar.insurancePanel(), -420, {"AcceptButton", "DeclineButton"}},
                                           {bar.playPanel(), -440, {"DoubleDownButton", "SplitButton", "StandButton"}}}) {
        ASSERT_TRUE(row.panel);
        EXPECT_DOUBLE_EQ(row.panel->x(), row.hiddenX) << row.panel->name();
        EXPECT_FALSE(row.panel->visible()) << row.panel->name();
        EXPECT_FALSE(bar.viewProcessManager()->hasAnimation(row.panel->name())) << "no slide";
        for (const auto& name : row.buttons) EXPECT_FALSE(t.button(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(bar.doubleDownIndicator()->visible());
    // The pairs were refreshed once: an invisible button shows neither, a disabled one its second.
    EXPECT_EQ(t.pair("DealButtonLabel"), "");
    // The hit button differs from the deal button in staying visible while disabled, so its pair
    // shows the second label instead of nothing.
    EXPECT_EQ(t.pair("HitButtonLabel"), "off");
    EXPECT_EQ(t.pair("StandButtonLabel"), "off") << "in its hidden panel";
    EXPECT_EQ(bar.chipSpinTarget(), t.part("CreditChip"));
}

TEST(BlackjackControlsViewTest, a_label_pair_follows_its_buttons_state) {
    BlackjackBarBed t;
    t.open();
    struct Row {
        bool visible, enabled;
        std::string shown;
    };
    // Visibility outranks the enabled state: with visible false the pair is blank whether or not
    // the button is enabled.
    for (const Row& row : std::vector<Row>{{true, true, "on"}, {true, false, "off"}, {false, true, ""}, {false, false, ""}}) {
        for (const char* name : {"StandButton", "AcceptButton"}) {
            auto button = t.button(name);
            button->setVisible(row.visible);
            button->setIsEnabled(row.enabled);
            // The pair is refreshed on this event, so the test raises it by hand after changing
            // the button directly. The bar's own methods, used further down, need no such help.
            button->dispatchEventWith(Event::CHANGE);
            EXPECT_EQ(t.pair(std::string(name) + "Label"), row.shown) << name << row.visible << row.enabled;
        }
    }
    t.bar->showDealButton();
    EXPECT_EQ(t.pair("DealButtonLabel"), "on") << "the bar's own changes raise the event";
    t.bar->showHitButton();
    EXPECT_EQ(t.pair("HitButtonLabel"), "on");
    t.bar->disablePlayPanel();
    EXPECT_EQ(t.pair("DoubleDownLabel"), "off");
    t.bar->showPlayPanel(true);
    EXPECT_EQ(t.pair("SplitButtonLabel"), "") << "no split offered: invisible";
}

// The slide runs from -400 to 100. After 0.4 s the panel is strictly between the two, and by 0.5 s
// it has arrived, so the buttons must come on within that last tenth of a second.
TEST(BlackjackControlsViewTest, a_panel_enables_its_buttons_only_once_its_slide_has_ended) {
    BlackjackBarBed t;
    t.open();
    auto& bar = *t.bar;
    bar.showBetPanel();
    EXPECT_TRUE(bar.betPanel()->visible());
    t.run(0.4);
    EXPECT_GT(bar.betPanel()->x(), -400);
    EXPECT_LT(bar.betPanel()->x(), 100);
    EXPECT_FALSE(bar.raiseBetButton()->isEnabled());
    t.run(0.1);
    EXPECT_DOUBLE_EQ(bar.betPanel()->x(), 100);
    EXPECT_TRUE(bar.raiseBetButton()->isEnabled());
    EXPECT_TRUE(bar.lowerBetButton()->isEnabled());

    // Already in place, it still waits for its slide.
    bar.disableBetPanel();
    // The panel already stands at 100, so a bar that judged by position would enable the buttons
    // here. They depend on the slide's end, even when the slide covers no distance.
    bar.showBetPanel();
    EXPECT_FALSE(bar.raiseBetButton()->isEnabled());
    t.run(0.5);
    EXPECT_TRUE(bar.raiseBetButton()->isEnabled());

    // Hiding works in the opposite order: buttons go off first, then the panel moves, and it turns
    // invisible only on arrival. It is therefore still visible halfway, at 0.25 s.
    bar.hideBetPanel();
    EXPECT_FALSE(bar.raiseBetButton()->isEnabled()) << "disabled before it moves";
    t.run(0.25);
    EXPECT_TRUE(bar.betPanel()->visible());
    t.run(0.25);
    EXPECT_DOUBLE_EQ(bar.betPanel()->x(), -400);
    EXPECT_FALSE(bar.betPanel()->visible());
}

TEST(BlackjackControlsViewTest, a_panel_hidden_during_its_slide_in_never_enables_its_buttons) {
    BlackjackBarBed t;
    t.open();
    auto& bar = *t.bar;
    bar.showInsurancePanel();
    // Stops partway through the slide in, so its completion is still pending when the hide begins.
    // The full second afterwards leaves time for a leftover completion to enable the buttons
    // wrongly.
    t.run(0.25);
    bar.hideInsurancePanel();
    t.run(1);
    EXPECT_FALSE(bar.acceptButton()->isEnabled());
    EXPECT_FALSE(bar.declineButton()->isEnabled());
    EXPECT_DOUBLE_EQ(bar.insurancePanel()->x(), -420);
    EXPECT_FALSE(bar.insurancePanel()->visible());

    // Now, or from invisible, a hide moves at once.
    bar.showPlayPanel(true);
    EXPECT_DOUBLE_EQ(bar.playPanel()->x(), 160);
    EXPECT_TRUE(bar.standButton()->isEnabled());
    bar.hidePlayPanel(true);
    EXPECT_DOUBLE_EQ(bar.playPanel()->x(), -440);
    EXPECT_FALSE(bar.playPanel()->visible());
    // The hidden panel is put at a wrong place on purpose. It already stood at -440, so without
    // this the next check would pass even if the hide moved nothing.
    bar.playPanel()->setX(0);
    bar.hidePlayPanel();
    EXPECT_DOUBLE_EQ(bar.playPanel()->x(), -440) << "an invisible panel goes at once";
    EXPECT_FALSE(bar.viewProcessManager()->hasAnimation("Play"));
}

// With a split offered the panel rests at 140, otherwise at 160. The panel isn't hidden between
// rows, so the second row also checks that it moves from 140 to 160 and loses its split button,
// and the last row that both come back.
TEST(BlackjackControlsViewTest, the_play_panel_stands_by_the_split_and_enables_by_the_list) {
    BlackjackBarBed t;
    t.open();
    auto& bar = *t.bar;
    struct Row {
        Names list;
        bool splitVisible;
        double x;
        bool doubleDown, split;
    };
    for (const Row& row : std::vector<Row>{{{"STAND", "SPLIT"}, true, 140, false, true},
                                           {{"STAND"}, false, 160, false, false},
                                           {{"STAND", "DOUBLE_DOWN"}, false, 160, true, false},
                                           {{"STAND", "DOUBLE_DOWN", "SPLIT"}, true, 140, true, true}}) {
        bar.setEnabledButtons(std::make_shared<Names>(row.list));
        bar.showPlayPanel();
        // Buttons are enabled at the slide's end, so the enabled states can't be checked before
        // this time has passed.
        t.run(0.5);
        EXPECT_EQ(bar.splitButton()->visible(), row.splitVisible) << row.list.size();
        EXPECT_DOUBLE_EQ(bar.playPanel()->x(), row.x);
        EXPECT_TRUE(bar.standButton()->isEnabled());
        EXPECT_EQ(bar.doubleDownButton()->isEnabled(), row.doubleDown);
        EXPECT_EQ(bar.splitButton()->isEnabled(), row.split);
    }
}

// For a bet of 1000 the insurance costs 500. A balance of 499 falls one short, and exactly 500 is
// enough, so the comparison includes equality. Declining costs nothing and is possible in both
// cases.
TEST(BlackjackControlsViewTest, insurance_can_be_accepted_only_when_half_the_bet_is_covered) {
    BlackjackBarBed t;
    t.open();
    for (const auto& [balance, accept] : std::vector<std::pair<double, bool>>{{499, false}, {500, true}}) {
        t.player->setChips(balance);
        t.bar->setSelectedBetAmount(1000);
        t.bar->showInsurancePanel(true);
        EXPECT_EQ(t.bar->acceptButton()->isEnabled(), accept) << balance;
        EXPECT_TRUE(t.bar->declineButton()->isEnabled());
    }
}

TEST(BlackjackControlsViewTest, disabling_drops_the_list_and_every_button_but_moves_no_panel) {
    BlackjackBarBed t;
    t.open();
    auto& bar = *t.bar;
    t.enable({"STAND", "HIT", "DOUBLE_DOWN"});
    // The bar is given the model's own list, not a copy, so the test can tell dropping the pointer
    // from emptying the shared list. Emptying it would also take the buttons away from the hand.
    const auto list = t.table.model->getEnabledButtons(BlackjackBarBed::SEAT, 0);
    bar.setEnabledButtons(list);
    bar.showDealButton();
    bar.showHitButton();
    bar.showBetPanel(true);
    bar.showInsurancePanel(true);
    bar.showPlayPanel(true);
    bar.disable();
    EXPECT_FALSE(bar.enabledButtons());
    EXPECT_EQ(*list, (Names{"STAND", "HIT", "DOUBLE_DOWN"})) << "the hand's list is untouched";
    EXPECT_FALSE(bar.dealButton()->visible());
    EXPECT_TRUE(bar.dealButton()->isEnabled()) << "the deal button is only hidden";
    for (const char* name : {"HitButton", "RaiseBetButton", "LowerBetButton", "AcceptButton", "DeclineButton",
                             "DoubleDownButton", "SplitButton", "StandButton"})
        EXPECT_FALSE(t.button(name)->isEnabled()) << name;
    // These are the shown positions, so the panels stay in place with their buttons off. The play
    // panel is at 160 because the list offers no split.
    EXPECT_DOUBLE_EQ(bar.betPanel()->x(), 100);
    EXPECT_DOUBLE_EQ(bar.insurancePanel()->x(), 120);
    EXPECT_DOUBLE_EQ(bar.playPanel()->x(), 160);
    EXPECT_TRUE(bar.playPanel()->visible());
}

TEST(BlackjackControlsViewTest, the_list_the_table_empties_in_place_is_the_one_the_bar_reads) {
    BlackjackBarBed t;
    t.open();
    t.enable({"STAND", "SPLIT"});
    t.bar->setEnabledButtons(t.table.model->getEnabledButtons(BlackjackBarBed::SEAT, 0));
    EXPECT_TRUE(t.bar->isSplitAllowed());
    // No call reaches the bar between the two checks. It sees the change because it holds the same
    // list as the model; with a copy of its own, it would go on allowing a split.
    t.table.model->clearEnabledButtons();
    EXPECT_FALSE(t.bar->isSplitAllowed());
    t.bar->setEnabledButtons(nullptr);
    EXPECT_FALSE(t.bar->isDoubleDownAllowed()) << "no list allows nothing";
}

TEST(BlackjackControlsViewTest, the_total_bet_is_the_table_bets_and_insurance_or_the_selected_bet) {
    BlackjackBarBed t;
    t.open();
    auto& bar = *t.bar;
    // The selected bet counts only while nothing is on the table. Once 100 is placed and 50
    // insured the total is 150, and the 250 drops out of the sum.
    bar.setSelectedBetAmount(250);
    bar.updateTotalBet();
    EXPECT_DOUBLE_EQ(t.shownBet(), 250) << "no bets, no insurance";
    t.enable({});
    t.table.model->setBet(BlackjackBarBed::SEAT, 0, 100);
    bar.setLastInsurance(50);
    bar.updateTotalBet();
    EXPECT_DOUBLE_EQ(t.shownBet(), 150);
    auto other = std::make_shared<SeatData>();
    other->seatNumber = 5;
    other->clear();
    t.table.model->addSeat(other);
    // A bet on a second seat is added as well: 100 + 400 + 50 makes 550.
    t.table.model->setBet(5, 0, 400);
    bar.updateTotalBet();
    EXPECT_DOUBLE_EQ(t.shownBet(), 550) << "every seat's bets";
}

// The pop scales from 0 to 1 in 0.25 s at full alpha, and the fade takes another 0.25 s. Each call
// must check the current visibility first, or a repeated show would restart the pop and a repeated
// hide would start a fade on something unseen.
TEST(BlackjackControlsViewTest, the_double_down_indicator_pops_in_and_fades_out_once) {
    BlackjackBarBed t;
    t.open();
    auto& bar = *t.bar;
    const auto& indicator = bar.doubleDownIndicator();
    bar.showDoubleDownIndicator();
    EXPECT_TRUE(indicator->visible());
    EXPECT_DOUBLE_EQ(indicator->alpha(), 1);
    EXPECT_DOUBLE_EQ(indicator->scaleX(), 0);
    t.run(0.1);
    const double midway = indicator->scaleX();
    bar.showDoubleDownIndicator();
    // A restarted pop would set the scale back to 0, so keeping the midway value shows that the
    // second call did nothing.
    EXPECT_DOUBLE_EQ(indicator->scaleX(), midway) << "a shown indicator is not popped again";
    t.run(0.15);
    EXPECT_DOUBLE_EQ(indicator->scaleX(), 1);

    bar.hideDoubleDownIndicator();
    t.run(0.125);
    // Half of the 0.25 s fade has passed, so a linear fade gives 0.5. The tolerance allows for
    // rounding in the stored alpha or the steps.
    EXPECT_NEAR(indicator->alpha(), 0.5, 1e-5) << "linear";
    EXPECT_TRUE(indicator->visible());
    t.run(0.125);
    EXPECT_FALSE(indicator->visible());
    bar.hideDoubleDownIndicator();
    EXPECT_FALSE(bar.viewProcessManager()->hasAnimation(indicator->name())) << "a hidden one is left alone";

    // Clearing the bar and enabling the bet panel both have to take the indicator away. Each turn
    // lets the pop finish first and then allows the fade its full 0.25 s.
    for (auto hide : {&BlackjackControlsView::clear, &BlackjackControlsView::enableBetPanel}) {
        bar.showDoubleDownIndicator();
        t.run(0.25);
        (bar.*hide)();
        t.run(0.25);
        EXPECT_FALSE(indicator->visible());
    }
}

// The round is 3, so a first bet recorded as 0 or 3 gives the minimum of 100 whatever was bet
// last. With a first bet in round 2 the last bet is kept but clamped: 500 stays, 50 rises to 100
// and 5000 falls to 1000.
TEST(BlackjackControlsViewTest, the_bet_to_repeat_is_the_minimum_at_a_first_bet_and_stays_within_the_limits) {
    BlackjackBarBed t;
    t.open();
    t.table.model->round = 3;
    struct Row {
        uint32_t firstRoundBet;
        double last;
        double repeated;
    };
    for (const Row& row : std::vector<Row>{{0, 500, 100}, {3, 500, 100}, {2, 500, 500}, {2, 50, 100}, {2, 5000, 1000}}) {
        t.player->firstRoundBet = row.firstRoundBet;
        t.player->lastBetAmount = row.last;
        EXPECT_DOUBLE_EQ(t.bar->lastBetAmount(), row.repeated) << row.firstRoundBet << " " << row.last;
        // Reading the value also changes the player, whose last bet is replaced by the result, so
        // the getter isn't free of side effects.
        EXPECT_DOUBLE_EQ(t.player->lastBetAmount, row.repeated) << "written back";
    }
}

TEST(BlackjackControlsViewTest, chips_land_on_the_credit_chip_which_bounces_and_counts_up) {
    BlackjackBarBed t;
    t.open();
    t.bar->playChipBounce();
    t.run(0.2);
    EXPECT_DOUBLE_EQ(t.part("CreditChip")->alpha(), 0.5) << "\"HUDBounce\" on the credit chip";
    t.bar->bangUpChips(9000, 1);
    // The target is set by the call itself, before another frame runs, so it can be read while the
    // shown amount is still counting.
    EXPECT_DOUBLE_EQ(t.bar->playerChipsAmount()->target(), 9000);
}

TEST(BlackjackControlsViewTest, leaving_the_stage_ends_the_slides) {
    BlackjackBarBed t;
    t.open();
    t.bar->showBetPanel();
    t.bar->showDoubleDownIndicator();
    t.bar->removeFromParent();
    t.frame();
    // The process manager may be gone once the bar has left the stage, so it is tested for null
    // before being asked about the slide.
    EXPECT_FALSE(t.bar->viewProcessManager() && t.bar->viewProcessManager()->hasAnimation("Bet"));
    t.run(1);
    // The bet slide would have ended within this second. Its completion must not run on a bar that
    // has left the stage, or the button would be enabled there.
    EXPECT_FALSE(t.bar->raiseBetButton()->isEnabled());
}

}  // namespace
