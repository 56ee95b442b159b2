/*
 * Runs the blackjack control bar: it finds the layout's controls, slides the bet, insurance and
 * play panels, switches buttons on and off and keeps the bet odometer current. Control flows from
 * inject, which fills the models and adds the sub-screens, to layoutComplete, which puts the bar
 * in its closed state, and then to the show, hide and enable calls made from outside. The panels
 * share one pair of routines, showPanel and hidePanel, driven by a small Panel record. Tweens are
 * filed under their control's name, so a new movement first kills the one still running. The
 * selected bet, the enabled button list and the last insurance are the state that the button and
 * odometer methods read.
 */
#include "tables/view/BlackjackControlsView.h"

#include <algorithm>
#include <cmath>

#include "core/schedule/MiniProcessManager.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "lobby/view/levelUp/LevelUpView.h"
#include "lobby/view/sideBar/DeluxeSideBarView.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenVars.h"
#include "platform/ui/Button.h"
#include "screen/layout/AssetMediator.h"
#include "screen/util/IOdometer.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "social/view/RateAppView.h"
#include "tables/dataModel/SeatData.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/model/TableModel.h"
#include "tables/view/IBlackjackTableView.h"

namespace lumi {

// A button and the group of its two labels: entry 0 while the button is visible and enabled,
// entry 1 while it is visible and disabled.
struct BlackjackControlsView::LabelPair {
    std::shared_ptr<ui::Button> button;
    std::vector<std::shared_ptr<DisplayObject>> labels;
};

// A sliding panel: the control, the "Variables" key of its hidden x, and its enable and
// disable steps.
struct BlackjackControlsView::Panel {
    // A reference to one of the bar's own members. A Panel is built for a single showPanel or
    // hidePanel call, so it must not be kept; callbacks that run later copy what they need from
    // it.
    const std::shared_ptr<DisplayObject>& control;
    std::string_view hiddenX;
    void (BlackjackControlsView::*enable)();
    void (BlackjackControlsView::*disable)();
};

// A plain pointer that owns nothing. It is cleared in the destructor, dispose and onDispose, each
// time after checking that it still points to the bar concerned.
BlackjackControlsView* BlackjackControlsView::instance_ = nullptr;

BlackjackControlsView::BlackjackControlsView(IBlackjackTableView& tableView) : tableView_(&tableView) {
    // The check comes before the assignment, so a failed second construction leaves the living bar
    // registered. The destructor does not run for an object whose constructor threw.
    if (instance_) throw Error(SINGLETON_ERROR);
    instance_ = this;
    setName(NAME);
    setLayoutName(LAYOUT);
    spec_ = tableView.spec();
    chipSpinPlace_ = ChipSpinTarget::Registration(ChipSpinTarget::Rank::BlackjackBar, *this);
}

BlackjackControlsView::~BlackjackControlsView() {
    if (instance_ == this) instance_ = nullptr;
}

// The spec stored at construction wins even if the table screen has another one by now; the screen
// is asked on each call while none was stored.
std::shared_ptr<TableSpec> BlackjackControlsView::spec() const { return spec_ ? spec_ : tableView_->spec(); }

void BlackjackControlsView::inject(Injector& in) {
    ControlsView::inject(in);
    in.fill(playerModel_);
    in.fill(tableModel_);
    makeSubScreens();
}

void BlackjackControlsView::makeSubScreens() {
    // A repeated inject refills the models but must not create and add a second set of
    // sub-screens.
    if (subScreensMade_) return;
    subScreensMade_ = true;
    levelUpView_ = std::make_shared<LevelUpView>();
    rateUsView_ = std::make_shared<RateAppView>();
    tournamentSideBarView_ = std::make_shared<SlotsSideBarView>(SIDE_BAR_SPEC_ID);
    sideBarView_ = std::make_shared<DeluxeSideBarView>();
    addSubView("LevelUp", levelUpView_);
    addSubView("RateUs", rateUsView_);
    addSubView("TournamentSideBar", tournamentSideBarView_);
    addSubView("SideBar", sideBarView_);
}

void BlackjackControlsView::dispose() {
    // The flag is never reset, so a second or nested call returns at once and the base disposal
    // runs a single time through here.
    if (disposing_) return;
    disposing_ = true;
    if (instance_ == this) instance_ = nullptr;
    ControlsView::dispose();
}

void BlackjackControlsView::onDispose() {
    if (instance_ == this) instance_ = nullptr;
    chipSpinPlace_.release();
    ControlsView::onDispose();
}

void BlackjackControlsView::removeFromStage() {
    // Stopped before the base takes the bar off the stage, so that no slide or fade of the four
    // controls runs on afterwards.
    stopTweens();
    ControlsView::removeFromStage();
}

void BlackjackControlsView::stopTweens() {
    const auto& scheduler = viewProcessManager();
    // Tweens are added only when there is a process manager, so without one there is nothing to
    // stop.
    if (!scheduler) return;
    for (const auto& control : {betPanel_, insurancePanel_, playPanel_, doubleDownIndicator_}) {
        if (control) scheduler->killTween(control->name());
    }
}

// --- Layout ---

void BlackjackControlsView::collectControls() {
    ControlsView::collectControls();
    creditChip_ = getControl("CreditChip", true);
    dealButton_ = getButton("DealButton", true);
    hitButton_ = getButton("HitButton", true);
    raiseBetButton_ = getButton("RaiseBetButton", true);
    lowerBetButton_ = getButton("LowerBetButton", true);
    doubleDownButton_ = getButton("DoubleDownButton", true);
    splitButton_ = getButton("SplitButton", true);
    standButton_ = getButton("StandButton", true);
    acceptButton_ = getButton("AcceptButton", true);
    declineButton_ = getButton("DeclineButton", true);
    betAmountOdometer_ = getOdometer("BetAmountOdometer", true);
    betPanel_ = getControl("Bet", true);
    insurancePanel_ = getControl("Insurance", true);
    playPanel_ = getControl("Play", true);
    doubleDownIndicator_ = getControl("DoubleDownIndicator", true);
}

void BlackjackControlsView::layoutComplete() {
    ControlsView::layoutComplete();
    // The listeners must be in place before the button changes below, because the labels follow
    // the change events those calls raise.
    watchLabelPairs();
    if (doubleDownIndicator_) doubleDownIndicator_->setVisible(false);
    // Read before the panels are hidden: their hidden x positions come from here, and with no
    // variables each panel would be put at x 0.
    variables_ = assetMediator() ? assetMediator()->getObject("Variables") : Value::null();
    setVisible(dealButton_, false);
    setEnabled(hitButton_, false);
    // Passing true places the three panels at once, so the screen does not open with panels
    // sliding away.
    hideBetPanel(true);
    hideInsurancePanel(true);
    hidePlayPanel(true);
}

void BlackjackControlsView::watchLabelPairs() {
    // The vector holds the owning pointers to the pairs. Clearing it lets old pairs go, and
    // listeners left from an earlier run then find their weak pointer empty and do nothing.
    labelPairs_.clear();
    const std::pair<const std::shared_ptr<ui::Button>*, const char*> groups[] = {
        {&dealButton_, "DealButtonLabel"},     {&hitButton_, "HitButtonLabel"},
        {&doubleDownButton_, "DoubleDownLabel"}, {&splitButton_, "SplitButtonLabel"},
        {&standButton_, "StandButtonLabel"},   {&acceptButton_, "AcceptButtonLabel"},
        {&declineButton_, "DeclineButtonLabel"}};
    for (const auto& [button, group] : groups) {
        if (!*button) continue;
        auto pair = std::make_shared<LabelPair>();
        pair->button = *button;
        pair->labels = controlGroup<DisplayObject>(group);
        // The pair holds its button, so a strong pointer in the button's listener would tie the
        // two into a cycle.
        std::weak_ptr<LabelPair> weak = pair;
        listenerManager().addEventListener<Event>(*pair->button, Event::CHANGE, [this, weak](Event&) {
            if (auto held = weak.lock()) refreshLabelPair(*held);
        });
        // Brings the labels in line with the button's present state, since no event may come for a
        // while.
        refreshLabelPair(*pair);
        labelPairs_.push_back(std::move(pair));
    }
}

void BlackjackControlsView::refreshLabelPair(const LabelPair& pair) const {
    const bool shown = pair.button->visible();
    const bool enabled = pair.button->isEnabled();
    // A visible but disabled button hides entry 0 and shows entry 1. The size checks allow a group
    // with one label or none.
    if (pair.labels.size() > 0) pair.labels[0]->setVisible(shown && enabled);
    if (pair.labels.size() > 1) pair.labels[1]->setVisible(shown && !enabled);
}

void BlackjackControlsView::setEnabled(const std::shared_ptr<ui::Button>& button, bool enabled) {
    if (!button) return;
    button->setIsEnabled(enabled);
    // Raised on each call, even when the state is the same as before, and also for buttons without
    // labels such as raise and lower. Changing a button directly instead of through these two
    // helpers would leave its labels behind.
    button->dispatchEventWith(Event::CHANGE);
}

void BlackjackControlsView::setVisible(const std::shared_ptr<ui::Button>& button, bool visible) {
    if (!button) return;
    button->setVisible(visible);
    button->dispatchEventWith(Event::CHANGE);
}

double BlackjackControlsView::variable(std::string_view key) const {
    // A missing, non-numeric or infinite entry counts as 0. For "SlideDuration" that means a tween
    // of zero length, for a position x 0.
    const auto number = variables_[key].asNumber();
    return number && std::isfinite(*number) ? *number : 0;
}

// --- State ---

void BlackjackControlsView::setSelectedBetAmount(double amount) {
    selectedBetAmount_ = amount;
    if (betAmountOdometer_) betAmountOdometer_->force(amount);
}

bool BlackjackControlsView::holds(std::string_view name) const {
    // Without a list nothing is allowed, which is the state after construction and after
    // disable().
    return enabledButtons_ && std::find(enabledButtons_->begin(), enabledButtons_->end(), name) != enabledButtons_->end();
}

bool BlackjackControlsView::isDoubleDownAllowed() const { return holds(DOUBLE_DOWN); }

bool BlackjackControlsView::isSplitAllowed() const { return holds(SPLIT); }

bool BlackjackControlsView::isInsuranceAllowed() const {
    // A selected bet of 50 needs a table balance of at least 25; an exact match is enough. Without
    // a player model the answer is no.
    return playerModel_ && selectedBetAmount_ / 2 <= playerModel_->tableBalance();
}

double BlackjackControlsView::lastBetAmount() {
    // Stands in for the limits while there is no table model, so the code below can use one
    // reference in both cases.
    const TableSpec defaults;
    const TableSpec& rules = tableModel_ ? tableModel_->rules() : defaults;
    if (!playerModel_) return rules.minBet;
    // It counts as the first bet when no round is recorded for the player, or when the recorded
    // round is the one the table is in now.
    const bool firstBet = playerModel_->firstRoundBet == 0 ||
                          (tableModel_ && static_cast<int64_t>(playerModel_->firstRoundBet) == tableModel_->round);
    double amount = firstBet || std::isnan(playerModel_->lastBetAmount) ? rules.minBet : playerModel_->lastBetAmount;
    // With limits 10 and 500, a last bet of 750 becomes 500 and one of 5 becomes 10. The outer max
    // makes the minimum win should the two limits ever cross.
    amount = std::max(rules.minBet, std::min(rules.maxBet, amount));
    // The call changes the player model: on a first bet, the minimum replaces whatever last bet
    // was stored there.
    playerModel_->lastBetAmount = amount;
    return amount;
}

// --- Buttons ---

void BlackjackControlsView::showDealButton() { setVisible(dealButton_, true); }

void BlackjackControlsView::hideDealButton() { setVisible(dealButton_, false); }

void BlackjackControlsView::showHitButton() { setEnabled(hitButton_, true); }

void BlackjackControlsView::hideHitButton() { setEnabled(hitButton_, false); }

// --- Panels ---

void BlackjackControlsView::showPanel(const Panel& panel, double x, bool now) {
    const auto& control = panel.control;
    if (!control) return;
    const auto& scheduler = viewProcessManager();
    // A slide-out still running would otherwise go on moving the panel and hide it at its end.
    if (scheduler) scheduler->killTween(control->name());
    control->setVisible(true);
    if (now || !scheduler) {
        control->setX(x);
        (this->*panel.enable)();
        return;
    }
    // The tween may finish after the bar is gone, so the callback holds the bar weakly. The enable
    // step is copied out because the Panel record no longer exists by then.
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    auto enable = panel.enable;
    TweenVars vars;
    vars.set("x", x).withEase(Ease::named("Quad.easeOut"));
    // The buttons come on when the slide has ended, not at its start. The enable step reads the
    // button list and balance at that moment, not as they were when the slide began.
    vars.on(TweenEvent::Complete, [weak, enable](Animation&, const ValueList&) {
        if (auto self = std::dynamic_pointer_cast<BlackjackControlsView>(weak.lock())) ((*self).*enable)();
    });
    scheduler->addTween(control->name(), TweenClock::global().to(TweenTarget(control), variable("SlideDuration"),
                                                                  std::move(vars)));
}

void BlackjackControlsView::hidePanel(const Panel& panel, bool now) {
    const auto& control = panel.control;
    (this->*panel.disable)();
    if (!control) return;
    const auto& scheduler = viewProcessManager();
    if (scheduler) scheduler->killTween(control->name());
    // The disable step above has already run, even for a panel the layout lacks, because its
    // buttons are looked up separately and may still exist.
    const double x = variable(panel.hiddenX);
    // A panel that is already invisible is moved straight to its hidden place, since nobody would
    // see the slide.
    if (now || !control->visible() || !scheduler) {
        control->setX(x);
        control->setVisible(false);
        return;
    }
    std::weak_ptr<DisplayObject> weak = control;
    TweenVars vars;
    vars.set("x", x).withEase(Ease::named("Quad.easeOut"));
    // Hidden only at the end, so the panel stays in view while it moves. The callback touches just
    // the control and needs no pointer to the bar.
    vars.on(TweenEvent::Complete, [weak](Animation&, const ValueList&) {
        if (auto held = weak.lock()) held->setVisible(false);
    });
    scheduler->addTween(control->name(), TweenClock::global().to(TweenTarget(control), variable("SlideDuration"),
                                                                  std::move(vars)));
}

void BlackjackControlsView::showBetPanel(bool now) {
    showPanel({betPanel_, "HideBetPanelX", &BlackjackControlsView::enableBetPanel,
               &BlackjackControlsView::disableBetPanel},
              variable("ShowBetPanelX"), now);
}

void BlackjackControlsView::hideBetPanel(bool now) {
    hidePanel({betPanel_, "HideBetPanelX", &BlackjackControlsView::enableBetPanel,
               &BlackjackControlsView::disableBetPanel},
              now);
}

void BlackjackControlsView::enableBetPanel() {
    setEnabled(raiseBetButton_, true);
    setEnabled(lowerBetButton_, true);
    // Puts the selected bet back on the odometer, which may still show the total written by
    // updateTotalBet.
    if (betAmountOdometer_) betAmountOdometer_->force(selectedBetAmount_);
    hideDoubleDownIndicator();
}

void BlackjackControlsView::disableBetPanel() {
    setEnabled(raiseBetButton_, false);
    setEnabled(lowerBetButton_, false);
}

void BlackjackControlsView::showInsurancePanel(bool now) {
    showPanel({insurancePanel_, "HideInsurancePanelX", &BlackjackControlsView::enableInsurancePanel,
               &BlackjackControlsView::disableInsurancePanel},
              variable("ShowInsurancePanelX"), now);
}

void BlackjackControlsView::hideInsurancePanel(bool now) {
    hidePanel({insurancePanel_, "HideInsurancePanelX", &BlackjackControlsView::enableInsurancePanel,
               &BlackjackControlsView::disableInsurancePanel},
              now);
}

void BlackjackControlsView::enableInsurancePanel() {
    // Accept depends on the balance, while decline stays open so that the player can answer either
    // way.
    setEnabled(acceptButton_, isInsuranceAllowed());
    setEnabled(declineButton_, true);
}

void BlackjackControlsView::disableInsurancePanel() {
    setEnabled(acceptButton_, false);
    setEnabled(declineButton_, false);
}

void BlackjackControlsView::showPlayPanel(bool now) {
    // Reads the button list, so setEnabledButtons has to come first. With a list that holds
    // DOUBLE_DOWN alone, the split button is hidden and the panel stops at "ShowDoubleDownX"; with
    // SPLIT in it, the panel goes to "ShowSplitX".
    const bool split = isSplitAllowed();
    setVisible(splitButton_, split);
    showPanel({playPanel_, "HidePlayPanelX", &BlackjackControlsView::enablePlayPanel,
               &BlackjackControlsView::disablePlayPanel},
              variable(split ? "ShowSplitX" : "ShowDoubleDownX"), now);
}

void BlackjackControlsView::hidePlayPanel(bool now) {
    hidePanel({playPanel_, "HidePlayPanelX", &BlackjackControlsView::enablePlayPanel,
               &BlackjackControlsView::disablePlayPanel},
              now);
}

void BlackjackControlsView::enablePlayPanel() {
    setEnabled(standButton_, true);
    // Stand is offered whenever the panel is open, but these two follow the list.
    setEnabled(doubleDownButton_, isDoubleDownAllowed());
    setEnabled(splitButton_, isSplitAllowed());
}

void BlackjackControlsView::disablePlayPanel() {
    setEnabled(standButton_, false);
    setEnabled(doubleDownButton_, false);
    setEnabled(splitButton_, false);
}

void BlackjackControlsView::disable() {
    // Lets go of this reference and leaves the list's contents alone, since the table model shares
    // it.
    enabledButtons_.reset();
    hideDealButton();
    hideHitButton();
    disableBetPanel();
    disableInsurancePanel();
    disablePlayPanel();
}

// --- Total bet and the double-down indicator ---

void BlackjackControlsView::updateTotalBet() {
    double total = 0;
    if (tableModel_) {
        // Counts the hands of all seats. Two hands of 20 with an insurance of 10 give 50; a bet
        // that is NaN or infinite is skipped so that it cannot spoil the sum.
        for (const auto& seat : tableModel_->seats()) {
            if (!seat || !seat->hands) continue;
            for (const auto& hand : *seat->hands) {
                if (hand && std::isfinite(hand->bet)) total += hand->bet;
            }
        }
    }
    total += lastInsurance_;
    // The selected bet steps in only when bets and insurance together come to 0.
    if (total == 0) total = selectedBetAmount_;
    if (betAmountOdometer_) betAmountOdometer_->force(total);
}

void BlackjackControlsView::showDoubleDownIndicator() {
    const auto& indicator = doubleDownIndicator_;
    // Repeated calls while the indicator is visible do not restart the pop.
    if (!indicator || indicator->visible()) return;
    const auto& scheduler = viewProcessManager();
    if (scheduler) scheduler->killTween(indicator->name());
    indicator->setVisible(true);
    // An earlier fade leaves alpha at 0, so it must be restored or the indicator would grow
    // unseen.
    indicator->setAlpha(1);
    indicator->setScale(0);
    if (!scheduler) {
        // Without a process manager there is no pop, and the indicator goes straight to full size.
        indicator->setScale(1);
        return;
    }
    scheduler->addTween(indicator->name(),
                        TweenClock::global().to(TweenTarget(indicator), INDICATOR_TIME,
                                                TweenVars().set("scaleX", 1).set("scaleY", 1).withEase(
                                                    Ease::named("Bounce.easeOut"))));
}

void BlackjackControlsView::hideDoubleDownIndicator() {
    const auto& indicator = doubleDownIndicator_;
    if (!indicator || !indicator->visible()) return;
    const auto& scheduler = viewProcessManager();
    if (scheduler) scheduler->killTween(indicator->name());
    if (!scheduler) {
        indicator->setAlpha(0);
        indicator->setVisible(false);
        return;
    }
    std::weak_ptr<DisplayObject> weak = indicator;
    TweenVars vars;
    vars.set("alpha", 0).withEase(Ease::linear());
    // Visibility is dropped after the fade, as hiding the indicator at once would cut the fade
    // off.
    vars.on(TweenEvent::Complete, [weak](Animation&, const ValueList&) {
        if (auto held = weak.lock()) held->setVisible(false);
    });
    scheduler->addTween(indicator->name(), TweenClock::global().to(TweenTarget(indicator), INDICATOR_TIME, std::move(vars)));
}

void BlackjackControlsView::clear() { hideDoubleDownIndicator(); }

// --- The chips' landing ---

void BlackjackControlsView::playChipBounce() { playAnimation(CHIP_BOUNCE, creditChip_); }

void BlackjackControlsView::bangUpChips(double chips, double duration) {
    const auto& counter = playerChipsAmount();
    if (!counter) return;
    // The duration goes in before the target, so it is already set when the counter gets its new
    // value.
    counter->setDuration(duration);
    counter->setTarget(chips);
}

}  // namespace lumi
