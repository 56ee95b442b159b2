/*
 * Turns presses on the blackjack bar into table service requests, and the table model's signals
 * into changes of the bar. layoutComplete wires both directions. A play press disables the bar and
 * then sends its request; the controls return through onEnabledButtonsChanged, or through
 * onDealFailure when a bet fails. The bet ladder runs beside this: a level change rebuilds it,
 * raise and lower move selectedIndex_ along it, and onDeal reads the chosen amount back from the
 * view.
 */
#include "tables/mediator/BlackjackControlsMediator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/layout/extensions/DefaultNumberFormatter.h"
#include "core/error/ErrorReporting.h"
#include "core/record/Coercion.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/util/DeviceProfile.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/IOdometer.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/model/TableModel.h"
#include "tables/service/TableService.h"
#include "tables/view/BlackjackControlsView.h"
#include "tables/view/IBlackjackTableView.h"

namespace lumi {

void BlackjackControlsMediator::inject(Injector& in) {
    ControlsMediator::inject(in);
    in.fill(tableService_);
    in.fill(tableModel_);
    in.fill(leave_, "LeaveSignal");
    in.fill(showStore_, "ShowStoreSignal");
}

void BlackjackControlsMediator::postConstruct() {
    ControlsMediator::postConstruct();
    xpQueue().minimumWidth = XP_BAR_MIN_WIDTH;
}

std::shared_ptr<BaseLayoutView> BlackjackControlsMediator::getView() { return injectedView<BlackjackControlsView>(); }

std::shared_ptr<BlackjackControlsView> BlackjackControlsMediator::blackjackView() const {
    return std::dynamic_pointer_cast<BlackjackControlsView>(screen());
}

void BlackjackControlsMediator::layoutComplete() {
    ControlsMediator::layoutComplete();
    wire("DealButton", &BlackjackControlsMediator::onDeal);
    wire("HitButton", &BlackjackControlsMediator::onHit);
    wire("RaiseBetButton", &BlackjackControlsMediator::onRaiseBet);
    wire("LowerBetButton", &BlackjackControlsMediator::onLowerBet);
    wire("SplitButton", &BlackjackControlsMediator::onSplit);
    wire("DoubleDownButton", &BlackjackControlsMediator::onDoubleDown);
    wire("StandButton", &BlackjackControlsMediator::onStand);
    wire("AcceptButton", &BlackjackControlsMediator::onAcceptInsurance);
    wire("DeclineButton", &BlackjackControlsMediator::onDeclineInsurance);
    listenToTable();
}

void BlackjackControlsMediator::wire(const char* name, void (BlackjackControlsMediator::*press)()) {
    // The listener holds the mediator weakly: it does not keep it alive, and a press that comes
    // after it is gone does nothing.
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    addButtonListeners(name, ListenerManager::eventListener([weak, press](Event&) {
                           if (auto self = std::static_pointer_cast<BlackjackControlsMediator>(weak.lock()))
                               ((*self).*press)();
                       }));
}

void BlackjackControlsMediator::listenToTable() {
    if (!tableModel_) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    // Wraps a step so that it runs only while the mediator still exists, and hands it the live
    // object in place of a captured this.
    auto on = [weak](std::function<void(BlackjackControlsMediator&, const ValueList&)> step) {
        return ListenerManager::signalListener([weak, step = std::move(step)](const ValueList& values) {
            if (auto self = std::static_pointer_cast<BlackjackControlsMediator>(weak.lock())) step(*self, values);
        });
    };
    // A missing or nullish argument reads as 0, so a signal sent with the seat alone is taken as
    // hand 0.
    auto number = [](const ValueList& values, std::size_t i) {
        return i < values.size() && !values[i].isNullish() ? Coercion::toNumber(values[i]) : 0.0;
    };
    auto totalBet = on([](BlackjackControlsMediator& self, const ValueList&) {
        if (auto view = self.blackjackView()) view->updateTotalBet();
    });
    addControlSignalListener(tableModel_->onEnabledButtonsChanged,
                             on([number](BlackjackControlsMediator& self, const ValueList& values) {
                                 self.onEnabledButtonsChanged(static_cast<int32_t>(number(values, 0)),
                                                              static_cast<int32_t>(number(values, 1)));
                             }));
    addControlSignalListener(tableModel_->onBetChange, totalBet);
    // The split's completion is the table screen's, once its cards have moved.
    addControlSignalListener(tableModel_->onSplitCards, totalBet);
    addControlSignalListener(tableModel_->onTakeInsurance,
                             on([number](BlackjackControlsMediator& self, const ValueList& values) {
                                 // The amount is the signal's second value, not its first.
                                 self.onTakeInsurance(number(values, 1));
                             }));
    // As is the clearing's.
    addControlSignalListener(tableModel_->onClearTable,
                             on([](BlackjackControlsMediator& self, const ValueList&) { self.onClearTable(); }));
}

void BlackjackControlsMediator::playSound(const char* id) const {
    auto view = screen();
    if (view && view->localSoundManager()) view->localSoundManager()->play(id);
}

// --- The bet ladder ---

void BlackjackControlsMediator::onLevelChanged(double level) {
    ControlsMediator::onLevelChanged(level);
    updateLadder(level);
}

// Picks the list with the highest starting level not above the given one, drops the bets outside
// the spec's limits, then selects again by amount, not by index. With lists 1: {5, 10} and 10:
// {10, 25, 50}, level 12 and limits 5 to 25, the ladder becomes {10, 25}; a previous bet of 20
// then selects 10.
void BlackjackControlsMediator::updateLadder(double level) {
    auto view = blackjackView();
    const auto spec = view ? view->spec() : nullptr;
    if (!view || !spec) return;
    // The old amount has to be read before ladder_ is overwritten. On the first call the ladder is
    // empty and 0 stands in, which leads to the first entry when the bets are positive.
    const bool had = selectedIndex_ >= 0 && static_cast<std::size_t>(selectedIndex_) < ladder_.size();
    const double previous = had ? ladder_[static_cast<std::size_t>(selectedIndex_)] : 0;

    // The lists by the lowest level they apply from, in numeric order of the keys.
    std::vector<std::pair<double, const std::vector<double>*>> lists;
    // The keys are text, so they are parsed to make 2 sort before 10. The list keeps pointers into
    // the spec's own vectors, which must stay unchanged until the chosen one is copied into
    // ladder_.
    for (const auto& [key, bets] : spec->betsByLevel) {
        char* end = nullptr;
        const double from = std::strtod(key.c_str(), &end);
        // An end pointer still at the start means that no number was read, and such a key is
        // skipped, as are infinity and NaN.
        if (end != key.c_str() && std::isfinite(from)) lists.emplace_back(from, &bets);
    }
    std::stable_sort(lists.begin(), lists.end(),
                     [](const auto& lhs, const auto& rhs) { return lhs.first < rhs.first; });
    for (const auto& [from, bets] : lists) {
        // The lists are sorted, so the last one copied wins: with keys 1, 5 and 10, level 7 copies
        // the list of 1, then that of 5, and stops at 10.
        if (level < from) break;
        ladder_ = *bets;
    }
    if (ladder_.empty()) ladder_ = {spec->minBet, spec->maxBet};
    // The negated test also erases a NaN, which fails both comparisons and would slip past a plain
    // check for being below or above the limits.
    std::erase_if(ladder_, [&](double bet) { return !(bet >= spec->minBet && bet <= spec->maxBet); });
    if (ladder_.empty()) {
        // Nothing of the level's list lies within the table's limits: offer the limits.
        ErrorReporting::current().reportClientError(
            "BlackjackControlsMediator", "No bet of level " + std::to_string(static_cast<int64_t>(level)) +
                                             " lies within the table's limits.",
            std::nullopt, std::nullopt, Value::null());
        ladder_ = {spec->minBet, spec->maxBet};
    }
    // Index 0 stands when every bet is above the previous one. Otherwise the last match wins,
    // which is the nearest lower bet if the list ascends: in {10, 25, 50} a previous 30 gives
    // index 1.
    selectedIndex_ = 0;
    for (std::size_t i = 0; i < ladder_.size(); ++i) {
        if (ladder_[i] <= previous) selectedIndex_ = static_cast<int32_t>(i);
    }
    view->setSelectedBetAmount(ladder_[static_cast<std::size_t>(selectedIndex_)]);
}

void BlackjackControlsMediator::onRaiseBet() {
    auto view = blackjackView();
    // Written as an addition on the left, so that an empty ladder also returns here: 0 + 1 >= 0.
    if (!view || selectedIndex_ + 1 >= static_cast<int32_t>(ladder_.size())) return;
    ++selectedIndex_;
    view->setSelectedBetAmount(ladder_[static_cast<std::size_t>(selectedIndex_)]);
}

void BlackjackControlsMediator::onLowerBet() {
    auto view = blackjackView();
    if (!view || selectedIndex_ <= 0 || ladder_.empty()) return;
    --selectedIndex_;
    view->setSelectedBetAmount(ladder_[static_cast<std::size_t>(selectedIndex_)]);
}

// --- Presses ---

void BlackjackControlsMediator::onDeal() {
    auto view = blackjackView();
    if (!view) return;
    // Must come before bet(): a refusal can call the failure handler at once, and disabling
    // afterwards would undo the controls it has just brought back.
    view->disable();
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    auto failed = [weak](const std::vector<Value>& args) {
        auto self = std::static_pointer_cast<BlackjackControlsMediator>(weak.lock());
        if (!self) return;
        // With no argument, or one that is not a string, the reason is empty; the deal controls
        // still return, but the store is not queued.
        const auto reason = args.empty() ? std::nullopt : args[0].asString();
        self->onDealFailure(reason ? std::string(*reason) : std::string());
    };
    const double amount = view->selectedBetAmount();
    if (tableService_) tableService_->bet(amount, {}, failed);
    playSound(DEAL_SOUND);
}

void BlackjackControlsMediator::onDealFailure(const std::string& reason) {
    // Queued before the view is looked up, so the store is offered even when there is no view to
    // restore.
    if (reason == TableService::NOT_ENOUGH_CHIPS) queuePopup(STORE_POPUP, showStore_);
    auto view = blackjackView();
    if (!view) return;
    view->showDealButton();
    view->showBetPanel();
}

void BlackjackControlsMediator::onHit() {
    if (auto view = blackjackView()) view->disable();
    if (tableService_) tableService_->hit();
    playSound(HIT_SOUND);
}

void BlackjackControlsMediator::onSplit() {
    if (auto view = blackjackView()) view->disable();
    if (tableService_) tableService_->split();
}

void BlackjackControlsMediator::onDoubleDown() {
    if (auto view = blackjackView()) view->disable();
    if (tableService_) tableService_->doubleDown();
    playSound(DOUBLE_DOWN_SOUND);
}

void BlackjackControlsMediator::onStand() {
    if (auto view = blackjackView()) view->disable();
    if (tableService_) tableService_->stand();
}

void BlackjackControlsMediator::onAcceptInsurance() {
    if (auto view = blackjackView()) view->disable();
    if (tableService_) tableService_->insurance(true);
    // The model goes idle as soon as the answer is sent, without waiting for the service's reply.
    if (tableModel_) tableModel_->setState(std::string(IDLE_STATE));
    playSound(INSURANCE_SOUND);
}

void BlackjackControlsMediator::onDeclineInsurance() {
    if (auto view = blackjackView()) view->disable();
    if (tableService_) tableService_->insurance(false);
    if (tableModel_) tableModel_->setState(std::string(IDLE_STATE));
}

void BlackjackControlsMediator::onHomeButton() {
    auto leave = leave_;
    // Captures the signal and not the mediator, so leaving still goes through if the mediator is
    // gone when the service answers. The signal is sent only from this callback, never directly on
    // the press.
    auto left = [leave](const std::vector<Value>&) {
        if (leave) leave->dispatchAsync(ValueList{});
    };
    if (tableService_) tableService_->leaveTable(left, {});
}

// --- The table model's changes ---

void BlackjackControlsMediator::onEnabledButtonsChanged(int32_t seat, int32_t hand) {
    auto view = blackjackView();
    // Changes for other seats are ignored; the bar follows the local player's seat alone.
    if (!view || !tableModel_ || !player() || seat != player()->seatNumber()) return;
    auto buttons = tableModel_->getEnabledButtons(seat, hand);
    view->setEnabledButtons(buttons);
    auto on = [&](std::string_view name) {
        // A null list counts as one with no button enabled, so each test below takes its hiding or
        // disabling branch.
        return buttons && std::find(buttons->begin(), buttons->end(), name) != buttons->end();
    };
    if (on(TableModel::BET_BUTTON)) {
        view->hidePlayPanel();
        view->showDealButton();
        view->showBetPanel();
    } else {
        view->hideDealButton();
        view->hideBetPanel();
    }
    if (on(TableModel::INSURE_BUTTON)) {
        view->tableView().showInsurance(seat);
        view->hidePlayPanel();
        view->showInsurancePanel();
    } else {
        view->hideInsurancePanel();
    }
    // Tested after the bet and insurance branches, which may have hidden the play panel, so a list
    // with the stand button has the final say and shows it. Stand and hit together, for example,
    // hide the deal, bet and insurance controls, then show the play panel with its hit button.
    if (on(TableModel::STAND_BUTTON)) view->showPlayPanel();
    else view->disablePlayPanel();
    if (on(TableModel::HIT_BUTTON)) view->showHitButton();
    else view->hideHitButton();
}

void BlackjackControlsMediator::onTakeInsurance(double amount) {
    auto view = blackjackView();
    if (!view) return;
    // Set before the refresh, so that the total is updated with the new insurance amount already
    // in the view.
    view->setLastInsurance(amount);
    view->updateTotalBet();
}

void BlackjackControlsMediator::onClearTable() {
    auto view = blackjackView();
    if (!view) return;
    // Zeroed so that the insurance of the finished round is not carried into the next one.
    view->setLastInsurance(0);
    view->updateTotalBet();
}

// --- Number format ---

void BlackjackControlsMediator::onDeviceProfileChanged(const DeviceProfile* profile) {
    // The current profile can be null as well; the format then falls back to the narrow screen's
    // "Million".
    if (!profile) profile = DeviceProfile::current();
    auto view = blackjackView();
    if (view && view->playerChipsAmount()) {
        auto formatter = std::make_shared<DefaultNumberFormatter>();
        formatter->setAbbreviation(profile && profile->isWide() ? "Trillion" : "Million");
        view->playerChipsAmount()->setFormatter(formatter);
        if (auto meter = view->playerChipsMeter()) {
            // The width is set only if the odometer is also a display object. A meter 400 wide
            // leaves 245 for the number.
            if (auto shown = std::dynamic_pointer_cast<DisplayObject>(view->playerChipsAmount()))
                shown->setWidth(meter->width() - CHIPS_METER_INSET);
        }
    }
    // Sends the chip count through the display path again, so that the number already shown takes
    // up the new format; without a player it is 0.
    onChipsChanged(player() ? player()->chips() : 0);
}

}  // namespace lumi
