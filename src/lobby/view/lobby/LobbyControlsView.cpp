/*
 * Builds and drives the lobby's HUD bar. Injection makes the first hosted screens and reads the
 * product variant, and postConstruct uses that variant to choose one more, so inject must run
 * first. collectControls fills the control fields that the later calls test before use. Paired
 * show and hide animations go through playOfPair, which uses the scheduler to keep the two from
 * running together. A static pointer tracks the live instance and is cleared on disposal and
 * destruction.
 */
#include "lobby/view/lobby/LobbyControlsView.h"

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/value/Object.h"
#include "screen/util/IOdometer.h"
#include "screen/util/ISkeletalAnimationElement.h"

namespace lumi {

// Does not own the HUD; it only points to the one whose constructor succeeded last, until that one
// is disposed or destroyed.
LobbyControlsView* LobbyControlsView::instance_ = nullptr;

LobbyControlsView::LobbyControlsView(std::weak_ptr<LobbyView> lobbyView)
    : lobbyView_(std::move(lobbyView)), onFirstStart_(std::make_shared<BaseSignal>("onFirstStart")) {
    // The test comes before the assignment, and a throwing constructor does not run this class's
    // destructor, so a refused second HUD leaves the first one's pointer untouched.
    if (instance_) throw Error(SINGLETON_ERROR);
    instance_ = this;
    setName(NAME);
    setLayoutName(LAYOUT);
    chipSpinPlace_ = ChipSpinTarget::Registration(ChipSpinTarget::Rank::LobbyHud, *this);
}

LobbyControlsView::~LobbyControlsView() {
    // The comparison matters when a disposed HUD is destroyed late: a new one may already be
    // registered, and its pointer must stay.
    if (instance_ == this) instance_ = nullptr;
}

void LobbyControlsView::inject(Injector& in) {
    ControlsView::inject(in);
    // Kept weakly for postConstruct, which makes the remaining hosted screen.
    injector_ = in.weak_from_this();
    Value pmx;
    // Without a binding the flag keeps its value; a bound value that is not a boolean counts as
    // false.
    if (in.fill(pmx, "isPMX")) isPMX_ = pmx.asBool().value_or(false);
    // A repeated injection still renews the injector and the variant above, but does not make the
    // hosted screens twice.
    if (subScreensMade_) return;
    subScreensMade_ = true;
    levelUpView_ = makeSubScreen(in, "LevelUp", LEVEL_UP_CLASS);
    auto placement = Object::make();
    placement->set("placement", Value(AD_PLACEMENT));
    adView_ = makeSubScreen(in, "IronSource", AD_CLASS, Value(placement));
}

void LobbyControlsView::postConstruct() {
    ControlsView::postConstruct();
    if (postConstructed_) return;
    postConstructed_ = true;
    auto in = injector_.lock();
    if (!in) return;
    // One variant gets the award screen and the other the side bar, so one of the two fields stays
    // empty.
    if (isPMX_) {
        competitionAwardView_ = makeSubScreen(*in, "CompetitionAward", COMPETITION_AWARD_CLASS);
    } else {
        sideBarView_ = makeSubScreen(*in, "SideBar", SIDE_BAR_CLASS, Value(double(SIDE_BAR_SPEC_ID)));
    }
}

void LobbyControlsView::dispose() {
    if (disposing_) return;
    // Set before the base class tears down, so a nested or repeated call returns at once.
    disposing_ = true;
    if (instance_ == this) instance_ = nullptr;
    ControlsView::dispose();
}

void LobbyControlsView::onDispose() {
    // Repeats the clearing in dispose() for a disposal that reaches this hook by another way; the
    // comparison makes a second pass do nothing.
    if (instance_ == this) instance_ = nullptr;
    chipSpinPlace_.release();
    ControlsView::onDispose();
}

void LobbyControlsView::layoutComplete() {
    ControlsView::layoutComplete();
    // Reads a field that collectControls fills, so the settings take effect only if that has run
    // by now.
    if (hourlyPrizeTimerLabel_) {
        hourlyPrizeTimerLabel_->setValue(0);
        hourlyPrizeTimerLabel_->setDuration(0.5);
    }
    setBackButtonVisible(false);
}

void LobbyControlsView::collectControls() {
    ControlsView::collectControls();
    // The optional<T> lookups give null for a missing control and for one of another type. The
    // plain getControl lookups keep the control as a DisplayObject, without a type check.
    backButton_ = optional<ui::Button>("BackButton");
    backButtonIcon_ = getControl("BackButtonIcon", true);
    moreSlotsButton_ = optional<ui::Button>("MoreSlotsButton");
    moreGamesSkeleton_ = optional<ISkeletalAnimationElement>("MoreGamesSkeleton");
    dailyPrizeSkeleton_ = optional<ISkeletalAnimationElement>("DailyPrizeSkeleton");
    creditChip_ = getControl("CreditChip", true);
    hourlyPrizeBar_ = getControl("HourlyPrizeBar", true);
    hourlyPrizeBarFill_ = getControl("HourlyPrizeFill", true);
    hourlyPrizeTimerLabel_ = optional<IOdometer>("HourlyPrizeTimerLabel");
    hourlyPrizeSkeleton_ = optional<ISkeletalAnimationElement>("HourlyPrizeSkeleton");
    bankButton_ = optional<ui::Button>("BankButton");
    bankIcon_ = optional<ISkeletalAnimationElement>("Bank_Icon");
    missionsButton_ = optional<ui::Button>("MissionsButton");
    missionsIcon_ = optional<ISkeletalAnimationElement>("Missions_Icon");
    facebookButtonGroup_ = getControl("FacebookButtonGroup", true);
    facebookConnectButton_ = optional<ui::Button>("FacebookConnectButton");
    facebookReward_ = getControl("FacebookRewardGroup", true);
    facebookConnectOdometer_ = optional<IOdometer>("FacebookConnectOdometer");
    dealArea_ = getControl("DealArea", true);
    buyArea_ = getControl("BuyArea", true);
    dealButtons_ = controlGroup<ui::Button>("DealButton");
    dealButtonSkeletons_ = controlGroup<ISkeletalAnimationElement>("DealButtonSkeleton");
}

void LobbyControlsView::onFirstStart() { onFirstStart_->dispatch(); }

void LobbyControlsView::setBackButtonVisible(bool visible) {
    if (backButton_) backButton_->setVisible(visible);
    if (backButtonIcon_) backButtonIcon_->setVisible(visible);
}

void LobbyControlsView::showBackButton() { setBackButtonVisible(true); }
void LobbyControlsView::hideBackButton() { setBackButtonVisible(false); }

void LobbyControlsView::playOfPair(std::string_view show, std::string_view hide, std::string_view play) {
    const auto& scheduler = viewProcessManager();
    // Both names are stopped first, so a hide that arrives during a show replaces it:
    // hideTournament() kills "ShowTournament" and "HideTournament", then plays the latter.
    // Repeating the same call restarts its animation.
    if (scheduler) {
        scheduler->killTween(show);
        scheduler->killTween(hide);
    }
    auto animation = playAnimation(play);
    // Tracked under its own name, which is how the next call of the pair finds and stops it.
    // Without a scheduler it plays untracked.
    if (animation && scheduler) scheduler->addTween(play, animation);
}

void LobbyControlsView::showMoreSlots() { playOfPair("ShowMoreSlots", "HideMoreSlots", "ShowMoreSlots"); }
void LobbyControlsView::hideMoreSlots() { playOfPair("ShowMoreSlots", "HideMoreSlots", "HideMoreSlots"); }
void LobbyControlsView::showTournament() { playOfPair("ShowTournament", "HideTournament", "ShowTournament"); }
void LobbyControlsView::hideTournament() { playOfPair("ShowTournament", "HideTournament", "HideTournament"); }
void LobbyControlsView::showMoreGamesButton() {
    playOfPair("ShowMoreGamesButton", "HideMoreGamesButton", "ShowMoreGamesButton");
}
void LobbyControlsView::hideMoreGamesButton() {
    playOfPair("ShowMoreGamesButton", "HideMoreGamesButton", "HideMoreGamesButton");
}
void LobbyControlsView::showBlackjack() { playOfPair("ShowBlackjack", "HideBlackjack", "ShowBlackjack"); }
void LobbyControlsView::hideBlackjack() { playOfPair("ShowBlackjack", "HideBlackjack", "HideBlackjack"); }
void LobbyControlsView::showHighLimit() { playOfPair("ShowHighLimit", "HideHighLimit", "ShowHighLimit"); }
void LobbyControlsView::hideHighLimit() { playOfPair("ShowHighLimit", "HideHighLimit", "HideHighLimit"); }
void LobbyControlsView::showVideoPoker() { playOfPair("ShowVideoPoker", "HideVideoPoker", "ShowVideoPoker"); }
void LobbyControlsView::hideVideoPoker() { playOfPair("ShowVideoPoker", "HideVideoPoker", "HideVideoPoker"); }

void LobbyControlsView::playChipBounce() { playAnimation("HUDBounce", creditChip_); }

void LobbyControlsView::bangUpChips(double chips, double duration) {
    const auto& counter = playerChipsAmount();
    if (!counter) return;
    // The duration goes in before the target, so it already applies when the new amount is set.
    counter->setDuration(duration);
    counter->setTarget(chips);
}

}  // namespace lumi
