#include "slotscreen/mediator/slots/SlotsTemplateControlsMediator.h"

#include <algorithm>

#include "controls/view/ControlsView.h"
#include "core/service/IFacebookService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/PopupSignal.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TouchEvent.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundManager.h"
#include "screen/util/IOdometer.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"

namespace lumi {

void SlotsTemplateControlsMediator::inject(Injector& in) {
    ControlsMediator::inject(in);
    in.fill(sounds_);
    in.fill(slots_);
    in.fill(bank_);
    in.fill(players_);
    in.fill(facebook_);
    in.fill(box_);
    in.fill(leave_, "LeaveSignal");
    in.fill(showSpinner_, "ShowSpinnerSignal");
    in.fill(hideSpinner_, "HideSpinnerSignal");
    in.fill(checkChallengeProgress_, "CheckChallengeProgressSignal");
    in.fill(showControlsMenu_, "ShowControlsMenuSignal");
}

void SlotsTemplateControlsMediator::postConstruct() {
    ControlsMediator::postConstruct();
    xpQueue().minimumWidth = XP_BAR_MIN_WIDTH;
}

std::shared_ptr<BaseLayoutView> SlotsTemplateControlsMediator::getView() {
    return injectedView<SlotsTemplateControlsView>();
}

std::shared_ptr<SlotsTemplateControlsView> SlotsTemplateControlsMediator::slotsControlsView() const {
    return std::dynamic_pointer_cast<SlotsTemplateControlsView>(screen());
}

void SlotsTemplateControlsMediator::layoutComplete() {
    ControlsMediator::layoutComplete();
    auto bar = slotsControlsView();
    if (!bar) return;
    specId_ = bar->specId();
    spec_ = bar->spec();
    gameSettings_ = bar->gameSettings();
    themeName_ = spec_ ? spec_->themeName : std::string();

    wire("SpinButton", &SlotsTemplateControlsMediator::onSpin, SPIN_ROLLOVER);
    wire("SkipButton", &SlotsTemplateControlsMediator::onSkip, BUTTON_ROLLOVER);
    wire("HelpButton", &SlotsTemplateControlsMediator::onHelp, BUTTON_ROLLOVER);
    wire("LowerBetButton", &SlotsTemplateControlsMediator::onLower, BUTTON_ROLLOVER);
    wire("RaiseBetButton", &SlotsTemplateControlsMediator::onRaise, BUTTON_ROLLOVER);
    wire("MaxBetButton", &SlotsTemplateControlsMediator::onMaxBet);
    wire("StopButton", &SlotsTemplateControlsMediator::onStop);

    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    auto on = [weak](void (SlotsTemplateControlsMediator::*step)()) {
        return ListenerManager::signalListener([weak, step](const ValueList&) {
            if (auto self = std::static_pointer_cast<SlotsTemplateControlsMediator>(weak.lock())) ((*self).*step)();
        });
    };
    addControlSignalListener(bar->targetReachedSignal(), ListenerManager::signalListener([weak](const ValueList&) {
                                 auto self = std::static_pointer_cast<SlotsTemplateControlsMediator>(weak.lock());
                                 // The count is over: the display catches up with the balance.
                                 if (self) self->ControlsMediator::onChipsChanged(0);
                             }));
    addControlSignalListener(bar->lowerBetSignal(), on(&SlotsTemplateControlsMediator::onLowerSignal));
    addControlSignalListener(bar->raiseBetSignal(), on(&SlotsTemplateControlsMediator::onRaiseSignal));

    if (spec_ && spec_->tournament) {
        bar->hideMaxBetButton();
    } else {
        bar->showMaxBetButton();
    }
    refreshFacebookConnect();
}

void SlotsTemplateControlsMediator::wire(const char* name, void (SlotsTemplateControlsMediator::*press)(),
                                         const char* rollover) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<SlotsTemplateControlsMediator>(weak.lock()); };
    auto triggered = ListenerManager::eventListener([self, press](Event&) {
        if (auto m = self()) ((*m).*press)();
    });
    TouchListener touch;
    if (rollover) {
        auto button = getButton(name, true);
        std::weak_ptr<DisplayObject> target = button;
        touch = ListenerManager::eventListener<TouchEvent>([self, target, rollover](TouchEvent& event) {
            if (auto m = self()) m->onTouch(event, target.lock(), rollover);
        });
    }
    addButtonListeners(name, triggered, touch);
}

void SlotsTemplateControlsMediator::onTouch(TouchEvent& event, const std::shared_ptr<DisplayObject>& button,
                                            const char* sound) {
    if (!button) return;
    if (!event.getTouchOver(button.get())) {
        touched_.reset();
        return;
    }
    if (touched_.lock() == button) return;
    touched_ = button;
    playBarSound(sound);
}

void SlotsTemplateControlsMediator::playBarSound(const std::string& name) {
    auto bar = slotsControlsView();
    if (bar && bar->localSoundManager()) bar->localSoundManager()->playSoundFromList(name);
}

// --- Buttons ---

void SlotsTemplateControlsMediator::onSpin() {
    if (auto bar = slotsControlsView()) bar->spinButtonSignal().dispatch();
}

void SlotsTemplateControlsMediator::onSkip() {
    if (auto bar = slotsControlsView()) bar->skipButtonSignal().dispatch();
}

void SlotsTemplateControlsMediator::onHelp() {
    if (auto bar = slotsControlsView()) bar->autoplayStopSignal().dispatch();
    queuePopup(SHOW_CONTROLS_POPUP, showControlsMenu_);
}

void SlotsTemplateControlsMediator::onStop() {
    if (sounds_) sounds_->playSoundFromList(STOP_SOUND);
    if (auto bar = slotsControlsView()) bar->autoplayStopSignal().dispatch();
}

void SlotsTemplateControlsMediator::betPress(const std::function<void()>& change) {
    auto bar = slotsControlsView();
    if (!bar) return;
    if (bar->autoPlayEnabled()) {
        bar->autoplayStopSignal().dispatch();
        return;
    }
    if (bar->canChangeBet()) change();
}

void SlotsTemplateControlsMediator::onLower() {
    betPress([this] { stepBet(-1); });
}

void SlotsTemplateControlsMediator::onRaise() {
    betPress([this] { stepBet(1); });
}

void SlotsTemplateControlsMediator::onMaxBet() {
    betPress([this] { maxBet(); });
}

void SlotsTemplateControlsMediator::onLowerSignal() { stepBet(-1); }

void SlotsTemplateControlsMediator::onRaiseSignal() { stepBet(1); }

// --- Bets ---

void SlotsTemplateControlsMediator::stepBet(int step) {
    auto bar = slotsControlsView();
    // Without valid line bets there is no index to move to.
    if (!bar || bar->validLineBetCount() <= 0) return;
    const int32_t last = bar->validLineBetCount() - 1;
    const int32_t before = bar->betIndex();
    const int32_t index = std::clamp(before + (step < 0 ? -1 : 1), 0, last);
    bar->setBetIndex(index);
    bar->setLineBet(bar->validLineBetAt(index));
    if (index == before) return;
    playBarSound(index == last ? "MaxBet" : "Bet");
    playBarSound("IncrBet" + std::to_string(index));
    bar->betAmountSetSignal().dispatch(bar->lineBet());
}

void SlotsTemplateControlsMediator::maxBet() {
    auto bar = slotsControlsView();
    if (!bar || bar->validLineBetCount() <= 0) return;
    const double balance = player() ? player()->tableBalance() : 0;
    int32_t index = bar->validLineBetCount() - 1;
    while (index > 0 && bar->validLineBetAt(index) > balance) --index;
    if (index == bar->betIndex()) {
        bar->spinButtonSignal().dispatch();
        return;
    }
    bar->setBetIndex(index);
    bar->setLineBet(bar->validLineBetAt(index));
    playBarSound("MaxBet");
    bar->betAmountSetSignal().dispatch(bar->lineBet());
}

// --- Chips and the connect offer ---

void SlotsTemplateControlsMediator::onChipsChanged(double chips) {
    auto bar = slotsControlsView();
    // During a win count the display waits for the count's end.
    if (bar && bar->isBangingUp()) return;
    ControlsMediator::onChipsChanged(chips);
}

void SlotsTemplateControlsMediator::onDeviceProfileChanged(const DeviceProfile* profile) {
    auto bar = slotsControlsView();
    if (bar && bar->playerChipsBar()) {
        if (auto chips = std::dynamic_pointer_cast<DisplayObject>(bar->playerChipsAmount())) {
            chips->setWidth(bar->playerChipsBar()->width() - CHIPS_BAR_INSET);
        }
    }
    ControlsMediator::onDeviceProfileChanged(profile);
}

void SlotsTemplateControlsMediator::refreshFacebookConnect() {
    auto bar = slotsControlsView();
    if (!bar) return;
    const bool guest = playerIsGuest();
    if (bar->facebookButtonGroup()) bar->facebookButtonGroup()->setVisible(guest);
    if (bar->facebookReward()) bar->facebookReward()->setVisible(guest && playerCanMigrate());
}

}  // namespace lumi
