// The slot flow controller's screen-wide listeners, the ways of leaving the machine, the
// action pump and the swipe on the reels.

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/Stage.h"
#include "platform/event/Event.h"
#include "platform/gestures/SwipeDirection.h"
#include "platform/gestures/SwipeGesture.h"
#include "platform/gestures/SwipeGestureEvent.h"
#include "resources/sounds/MiniSoundManager.h"
#include "server/model/ActionModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/PlayBlackjack.h"
#include "server/processes/PlaySlots.h"
#include "server/processes/PlayVideoPoker.h"
#include "server/processes/ShowLobbyView.h"
#include "server/service/ISlotsService.h"
#include "slots/model/SlotsBankModel.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/util/SlotsGameFlow.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {

using SlotsGameFlow::intArg;
using SlotsGameFlow::textArg;

// The signal holds only a weak reference to the mediator, so a registered listener doesn't keep a
// closed screen alive, and a signal that fires after the mediator is gone does nothing. During a
// call the locked pointer holds the mediator until the handler returns, so a handler may tear the
// screen down and still use its reference.
void SlotsTemplateMediator::listenTo(BaseSignal* signal,
                                     std::function<void(SlotsTemplateMediator&, const ValueList&)> handler) {
    // Callers pass injected signals unchecked; a null one just leaves that listener out.
    if (!signal) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    listenerManager().addSignalListener(*signal, [weak, handler = std::move(handler)](const ValueList& values) {
        if (auto self = std::static_pointer_cast<SlotsTemplateMediator>(weak.lock())) handler(*self, values);
    });
}

void SlotsTemplateMediator::registerScreenListeners() {
    using M = SlotsTemplateMediator;
    if (player_) {
        // The view shows every new balance.
        listenTo(&player_->onChipsChanged(), [](M& m, const ValueList& v) {
            auto view = m.slotView();
            // An empty dispatch leaves the shown balance as it is, while a first value that is not
            // a number shows 0.
            if (view && !v.empty()) view->setTotalChips(v[0].asNumber().value_or(0));
        });
        listenTo(&player_->onLevelChanged(), [](M& m, const ValueList& v) {
            m.levelChanged(v.empty() ? 0 : static_cast<int32_t>(v[0].asNumber().value_or(0)));
        });
    }
    listenTo(&controls_->autoplayStopSignal(), [](M& m, const ValueList&) { m.killAutoSpin(); });
    listenTo(&controls_->checkFtueSignal(), [](M& m, const ValueList&) { m.checkFtueComplete(); });
    listenTo(leaveSignal_.get(), [](M& m, const ValueList&) {
        // Taken before the leave, because leaving disposes the view; the lobby process is then
        // added through this pointer. This path passes no next step, so the lobby doesn't wait for
        // the service's answer.
        auto layers = m.layers_.lock();
        m.doLeave();
        if (layers) layers->layerAddChild("hidden", std::make_shared<ShowLobbyView>());
    });
    listenTo(goToGame_.get(), [](M& m, const ValueList& v) {
        // Read out now and captured by value, since the step may run only when the service
        // answers, long after this value list has gone.
        const int32_t specId = intArg(v, 0, 0), gameId = intArg(v, 1, -1);
        m.leaveThen([specId, gameId](M& self) { self.addToHidden(std::make_shared<PlaySlots>(specId, gameId)); });
    });
    listenTo(playVideoPoker_.get(), [](M& m, const ValueList& v) {
        const int32_t specId = intArg(v, 0, 0);
        m.leaveThen([specId](M& self) { self.addToHidden(std::make_shared<PlayVideoPoker>(specId)); });
    });
    listenTo(playBlackjack_.get(), [](M& m, const ValueList& v) {
        std::string theme = textArg(v, 0);
        m.leaveThen([theme](M& self) { self.addToHidden(std::make_shared<PlayBlackjack>(theme)); });
    });
    listenTo(goToTournaments_.get(), [](M& m, const ValueList&) {
        m.leaveThen([](M& self) { self.addToHidden(std::make_shared<ShowLobbyView>(std::string("TOURNAMENTS"), -1)); });
    });
    listenTo(goToLobby_.get(), [](M& m, const ValueList& v) {
        std::string section = textArg(v, 0);
        const int32_t specId = intArg(v, 1, -1);
        m.leaveThen([section, specId](M& self) { self.addToHidden(std::make_shared<ShowLobbyView>(section, specId)); });
    });
    listenTo(startProcessing_.get(), [](M& m, const ValueList&) { m.startProcessingActions(); });
    listenTo(stopProcessing_.get(), [](M& m, const ValueList&) { m.stopProcessingActions(); });
    if (bank_) listenTo(bank_->doIntroSignal().get(), [](M& m, const ValueList&) { m.doIntro(); });
    // The swipe is optional: a layout without the reels control gets no gesture.
    if (auto reels = getControl(REELS_CONTROL, true)) {
        swipe_ = SwipeGesture::create(reels, SWIPE_VERTICAL);
        std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
        swipe_->addEventListener<Event>(SwipeGestureEvent::SWIPE, [weak](Event&) {
            if (auto self = std::static_pointer_cast<SlotsTemplateMediator>(weak.lock())) self->on1FingerSwipe();
        });
    }
}

// --- Leaving ---

void SlotsTemplateMediator::addToHidden(const std::shared_ptr<DisplayObject>& process) {
    if (auto layers = layers_.lock()) layers->layerAddChild("hidden", process);
}

// Used by the signals that lead to another game or a lobby section: the step they pass runs after
// onLeave, on a mediator whose view is already disposed, so it should touch only what outlives the
// view, as addToHidden does.
void SlotsTemplateMediator::leaveThen(std::function<void(SlotsTemplateMediator&)> next) {
    // The next step runs after the screen has gone, so it keeps the mediator alive itself.
    auto keep = std::static_pointer_cast<SlotsTemplateMediator>(shared_from_this());
    doLeave([keep, next = std::move(next)] { next(*keep); });
}

// Takes one of three paths. Without a next step, the leave is sent and the screen torn down at
// once. With one but no game to leave, teardown and step run straight away. Otherwise both wait
// for the service's answer.
void SlotsTemplateMediator::doLeave(std::function<void()> then) {
    if (showSpinner_) showSpinner_->dispatch();
    if (!then) {
        if (slots_) slots_->leave({}, {});
        onLeave();
        return;
    }
    // A player who sits at no game has no leave to wait for: the service would answer nothing.
    if (!slots_ || (bank_ && bank_->id == 0)) {
        onLeave();
        then();
        return;
    }
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    // Teardown and next step hang on the success callback alone. The failure callback is empty, so
    // nothing here closes the screen if the leave fails.
    slots_->leave(
        [weak, then = std::move(then)](const std::vector<Value>&) {
            auto self = std::static_pointer_cast<SlotsTemplateMediator>(weak.lock());
            if (!self) return;
            self->onLeave();
            then();
        },
        {});
}

// The order matters: the spec id and the sound manager are read from the view before it is
// disposed, and the free spins are cleared before the bank is reset. The local view pointer keeps
// the view valid after it is removed from its parent.
void SlotsTemplateMediator::onLeave() {
    // Disposing the screen ends this mediator; it stays until the end of this call.
    auto keep = shared_from_this();
    auto view = slotView();
    if (progress_) progress_->resetProgress();
    if (showLoading_) showLoading_->dispatch();
    stopProcessingActions();
    if (isTournament() && bank_ && view) bank_->clearFreeSpins(view->specId());
    if (popupQueue()) popupQueue()->clear();
    if (view && view->localSoundManager()) {
        view->localSoundManager()->stopMusic();
        view->localSoundManager()->stopBackgroundFx();
    }
    if (player_) player_->leaveTable();
    if (view) {
        view->removeFromParent();
        view->dispose();
    }
    if (removeBonusGame_) removeBonusGame_->dispatch();
    if (bank_) bank_->resetGame();
}

// --- The action pump ---

void SlotsTemplateMediator::startProcessingActions() {
    if (bank_) bank_->startSlotsBankUpdate();
    // A set enterFrame_ means the pump is running, so a repeated start restarts the bank update
    // but never adds a second frame listener, which would process two actions a frame.
    if (enterFrame_) return;
    auto view = slotView();
    auto stage = view ? view->stage() : nullptr;
    // Without a stage enterFrame_ stays empty, so a later start can try again.
    if (!stage) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    enterFrame_ = ListenerManager::eventListener<Event>([weak](Event&) {
        if (auto self = std::static_pointer_cast<SlotsTemplateMediator>(weak.lock())) self->processNextAction();
    });
    // Remembered because the listener must come off this same stage, even if the view has left it
    // by then.
    pumpStage_ = stage;
    listenerManager().addEventListener<Event>(*stage, Event::ENTER_FRAME, enterFrame_);
}

void SlotsTemplateMediator::processNextAction() {
    if (!processNextAction_) return;
    // Once a frame: kept out of the log.
    processNextAction_->setSupressLog(true);
    processNextAction_->dispatch();
}

// Queued actions are dropped, not held: a later startProcessingActions resumes with an empty
// queue. Calling this while the pump is stopped is harmless to the listener, as enterFrame_ is
// then empty.
void SlotsTemplateMediator::pauseProcessingActions() {
    if (bank_) bank_->stopSlotsBankUpdate();
    if (slots_) slots_->abort();
    if (actions_) actions_->clearActionQueue();
    if (enterFrame_) {
        if (auto stage = pumpStage_.lock()) listenerManager().removeEventListener<Event>(*stage, Event::ENTER_FRAME, enterFrame_);
        // Cleared even when the stage is gone, otherwise the next start would take the pump as
        // running.
        enterFrame_.reset();
    }
}

void SlotsTemplateMediator::stopProcessingActions() {
    killAutoSpin();
    // Leaving the machine: no free spin starts afterwards.
    cancelDelayedFreeSpin();
    pauseProcessingActions();
}

// --- Swipe ---

void SlotsTemplateMediator::on1FingerSwipe() {
    // A swipe goes through the spin button's own signal, so it acts as a press and is ignored
    // whenever the button is missing or disabled.
    if (controls_->hasSpinButton() && controls_->spinButtonEnabled()) controls_->spinButtonSignal().dispatch();
}

}  // namespace lumi
