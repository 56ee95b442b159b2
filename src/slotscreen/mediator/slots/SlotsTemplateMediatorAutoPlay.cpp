// Auto play: its start by a long press, the state "continue_auto_spins" that pushes one spin
// after another, and the refusals of an auto spin.

#include "core/controller/IStatsController.h"
#include "core/signals/BaseSignal.h"
#include "platform/statemachine/StatePayload.h"
#include "resources/sounds/SoundManager.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"

namespace lumi {

void SlotsTemplateMediator::onStartAutoSpins() {
    const std::string current = currentStateName();
    if (current == "bet_spin" || current == "big_win") return;
    if (sounds_) sounds_->playSoundFromList("UI_Slots_AutoPlay");
    if (!controls_->autoPlayEnabled() && stats_)
        stats_->event(IStatsController::FUNNEL_AUTOPLAY_ENABLED.withQualifier(std::to_string(gameId_)), 1, 0, false, 1);
    controls_->setAutoPlayEnabled(true);
    if (!isTournament()) controls_->hideGameControls();
    // On this state's scheduler: a press that spins first drops it, and auto play stays on.
    changeStateAsync("continue_auto_spins", "onStartAutoSpins", {}, AUTO_SPIN_START_DELAY);
}

void SlotsTemplateMediator::onContinueAutoSpinsEntered(const std::shared_ptr<StatePayload>& payload) {
    if (!controls_->autoPlayEnabled()) {
        killAutoSpinAndIdle();
        return;
    }
    checkPendingRewards();
    if (checkChallengeProgress_) checkChallengeProgress_->dispatch();
    controls_->enableOtherControls();
    if (!isTournament()) {
        queuePromotions();
        checkFtueComplete();
    }
    changeStateAsync("bet_spin", "onContinueAutoSpinsEntered", StatePayload::asValue(payload));
}

void SlotsTemplateMediator::killAutoSpinAndIdle() {
    killAutoSpin();
    changeStateAsync("idle", "killAutoSpinAndIdle");
}

void SlotsTemplateMediator::handleAutoSpinCancel(const std::string& reason,
                                                 const std::shared_ptr<StatePayload>& payload) {
    if (reason == "tournament_pending") {
        processReelStopEvents();
        killAutoSpinAndIdle();
        return;
    }
    handleBetSpinCancel(reason, payload);
    if (reason == "not_enough_chips") killAutoSpinAndIdle();
}

}  // namespace lumi
