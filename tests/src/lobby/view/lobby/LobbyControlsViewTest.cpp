/*
 * Checks the lobby's HUD on a lobby opened by the bed, where openHud() builds the view and
 * hudMediator() gives the mediator that drives it. The view registers itself as the lobby's
 * controls, as the one live instance and as the first chip target, and disposal has to undo the
 * last two. Layout switches in hud and the isPMX mapping are set before openHud(), since they
 * shape what gets built. Animations are observed through the view's process manager, by name.
 */
#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "core/view/ChipSpinTarget.h"
#include "platform/error/Error.h"
#include "src/lobby/support/LobbyHudBed.h"

namespace lumi::testing {
namespace {

class LobbyControlsViewTest : public LobbyHudBed {};

TEST_F(LobbyControlsViewTest, the_hud_is_the_lobbys_controls_and_the_first_target_of_flying_chips) {
    auto view = openHud();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->isLoaded());
    EXPECT_EQ(view->name(), "LobbyHUD");
    EXPECT_EQ(view->layoutName(), "LobbyControls_layout");
    EXPECT_EQ(&lobby->controlsView(), static_cast<ILobbyControls*>(view.get()));
    EXPECT_EQ(ChipSpinTarget::first().get(), static_cast<ChipSpinTarget*>(view.get()));
    EXPECT_EQ(view->chipSpinTarget(), hudControl("CreditChip"));
    EXPECT_EQ(view->chipSpinTarget()->name(), "CreditChip");
    // The button and its icon are separate controls, so both have to start hidden and be switched
    // together.
    EXPECT_FALSE(hudControl("BackButton")->visible());
    EXPECT_FALSE(hudControl("BackButtonIcon")->visible());
    EXPECT_EQ(hudControl<TextOdometer>("HourlyPrizeTimerLabel")->duration(), 0.5);
    EXPECT_EQ(view->dealButtons().size(), 2u);
    EXPECT_EQ(view->dealButtonSkeletons().size(), 2u);
    EXPECT_TRUE(view->sideBarView() == nullptr) << "no side-bar class is registered in the bed";

    view->showBackButton();
    EXPECT_TRUE(hudControl("BackButton")->visible());
    EXPECT_TRUE(hudControl("BackButtonIcon")->visible());
    view->hideBackButton();
    EXPECT_FALSE(hudControl("BackButtonIcon")->visible());

    view->bangUpChips(25000, 1.5);
    // The target is read rather than the number on display, which has 1.5 s to get there.
    EXPECT_EQ(view->playerChipsAmount()->target(), 25000);
}

TEST_F(LobbyControlsViewTest, a_second_hud_while_one_lives_is_refused_and_disposal_frees_the_place) {
    auto view = openHud();
    ASSERT_TRUE(view);
    try {
        LobbyControlsView second{std::weak_ptr<LobbyView>()};
        FAIL() << "a second HUD was made";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Creating multiple LobbyControlsView. This is a singleton.");
    }
    // A constructor that throws never reaches its own destructor, so the refusal itself must leave
    // the instance pointer as it was.
    EXPECT_EQ(LobbyControlsView::instance(), view.get()) << "the refused one leaves the live one";
    // Disposal alone frees the place: the test still holds the view when both lookups come back
    // empty.
    view->dispose();
    EXPECT_EQ(LobbyControlsView::instance(), nullptr);
    EXPECT_FALSE(ChipSpinTarget::first());
}

TEST_F(LobbyControlsViewTest, each_area_animation_stops_both_of_its_pair_and_is_tracked_under_its_name) {
    auto view = openHud();
    const auto& scheduler = view->viewProcessManager();
    view->showMoreSlots();
    EXPECT_TRUE(scheduler->hasAnimation("ShowMoreSlots"));
    // Hiding first stops the running ShowMoreSlots and then starts its opposite. The tournament
    // pair below goes the same way without touching HideMoreSlots.
    view->hideMoreSlots();
    EXPECT_FALSE(scheduler->hasAnimation("ShowMoreSlots"));
    EXPECT_TRUE(scheduler->hasAnimation("HideMoreSlots"));
    view->showTournament();
    view->hideTournament();
    EXPECT_FALSE(scheduler->hasAnimation("ShowTournament"));
    EXPECT_TRUE(scheduler->hasAnimation("HideTournament"));
    EXPECT_TRUE(scheduler->hasAnimation("HideMoreSlots")) << "another pair is left alone";
}

TEST_F(LobbyControlsViewTest, a_layout_without_the_optional_controls_still_runs) {
    hud.backButton = false;
    hud.bankIcon = false;
    hud.missionsIcon = false;
    hud.areas = false;
    hud.dealButtons = 0;
    hud.hourlyFill = false;
    auto bank = std::make_shared<BankData>();
    bank->chips = 500;
    bank->maxChips = 500;
    slotsPlayer->setChipBank(bank);
    auto view = openHud();
    ASSERT_TRUE(view && view->isLoaded());
    view->showBackButton();
    EXPECT_FALSE(view->backButton());
    EXPECT_TRUE(view->dealButtons().empty());
    // These signals reach a HUD whose deal buttons, areas and icons are absent, so their handlers
    // have to cope with missing controls.
    named["PromotionsUpdatedSignal"]->dispatch();
    named["BankPurchasedSignal"]->dispatch();
    seconds(1);
    EXPECT_TRUE(hudMediator()->arrivalBegun());
    EXPECT_FALSE(hudMediator()->barAnimating()) << "a bar without its fill has nothing to move";
}

TEST_F(LobbyControlsViewTest, the_second_product_hosts_the_competition_award_and_sizes_its_bars_its_own_way) {
    injector->mapValue("isPMX", Value(true));
    auto view = openHud();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isPMX());
    auto m = hudMediator();
    EXPECT_EQ(m->xpQueue().minimumWidth, 50);
    EXPECT_EQ(m->listStartPosition(), 200.5);
    EXPECT_EQ(m->barWidth(0), 90);
    EXPECT_EQ(m->barWidth(1), 300);
}

}  // namespace
}  // namespace lumi::testing
