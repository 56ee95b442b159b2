// The tournament's end and its result, the ways of leaving the game, and the server-action
// pump.

#include "core/model/DelayedEventsModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/ViewLayerManager.h"
#include "extras/view/brimble/BrimbleTemplateView.h"
#include "platform/display/Stage.h"
#include "platform/event/Event.h"
#include "resources/sounds/MiniSoundManager.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/model/ActionModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"
#include "slots/model/SlotsBankModel.h"
#include "slotscreen/util/SlotsGameFlow.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"

namespace lumi {
namespace {

constexpr const char* kTournamentEnded = "TOURNAMENT_ENDED";

}  // namespace

// --- The tournament's end ---

void BrimbleTemplateView::onTournamentEnded() {
    if (controls_->tournamentFinishedVisible()) controls_->closeTournamentFinished();
    if (showSpinner_) showSpinner_->dispatch();
    waitForStateChange();
}

void BrimbleTemplateView::waitForStateChange() {
    if (bank_ && bank_->state() == kTournamentEnded) return checkForTournamentReward();
    // On the screen's scheduler: the wait ends only with the screen.
    if (windowScheduler_)
        windowScheduler_->delayCall(whileAlive([](BrimbleTemplateView& v) { v.waitForStateChange(); }),
                                    TOURNAMENT_LOOKUP_PERIOD);
}

void BrimbleTemplateView::checkForTournamentReward() {
    if (delayedEvents_) {
        delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_ONREELSSTOP);
        delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_ONNONTOURNAMENTREELSSTOP);
    }
    auto reward = SlotsGameFlow::tournamentReward(player_.get(), bank_.get());
    if (!reward) {
        // The result comes with a later player update; it is awaited without limit.
        if (windowScheduler_)
            windowScheduler_->delayCall(whileAlive([](BrimbleTemplateView& v) { v.checkForTournamentReward(); }),
                                        TOURNAMENT_LOOKUP_PERIOD);
        return;
    }
    if (bank_) bank_->stopSlotsBankUpdate();
    if (hideSpinner_) hideSpinner_->dispatch();
    if (!popups_) return;
    std::weak_ptr<BrimbleTemplateView> weak = self();
    auto leave = whileAlive([](BrimbleTemplateView& v) { v.onTournamentAwardComplete(); });
    popups_->enqueue("ShowTourneyAward", [weak, reward, leave](PopupQueue::Done done) {
        auto view = weak.lock();
        if (!view || view->tornDown()) return done();
        view->controls_->showTournamentReward(Value(std::static_pointer_cast<HostObject>(reward)), reward->refund, leave,
                                              done);
    });
}

void BrimbleTemplateView::onTournamentAwardComplete() {
    if (showSpinner_) showSpinner_->dispatch();
    if (!slots_) return;
    std::weak_ptr<BaseSignal> leave = leaveSignal_;
    // No failure function: a final failure of the leave is the request layer's to handle.
    slots_->leave(
        [leave](const std::vector<Value>&) {
            if (auto signal = leave.lock()) signal->dispatchAsync();
        },
        {});
}

// --- Leaving ---

void BrimbleTemplateView::leaveThen(std::shared_ptr<DisplayObject> process) {
    // The step joins "hidden" after the screen has gone: it holds only the layers.
    std::weak_ptr<ViewLayerManager> layers = layers_;
    doLeave([layers, process = std::move(process)] {
        if (auto manager = layers.lock()) manager->layerAddChild("hidden", process);
    });
}

void BrimbleTemplateView::doLeave(std::function<void()> then) {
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
    std::weak_ptr<BrimbleTemplateView> weak = self();
    slots_->leave(
        [weak, then = std::move(then)](const std::vector<Value>&) {
            auto view = weak.lock();
            if (!view || view->tornDown()) return;
            view->onLeave();
            then();
        },
        {});
}

void BrimbleTemplateView::onLeave() {
    // Disposing the screen ends its own listeners; it stays alive until the end of this call.
    auto keep = self();
    if (progressTracker_) progressTracker_->resetProgress();
    if (showLoading_) showLoading_->dispatch();
    stopProcessingActions();
    if (inTournament()) bank_->clearFreeSpins(specId_);
    if (windowScheduler_) {
        windowScheduler_->completeAllTweens(true);
        windowScheduler_->purge();
    }
    if (popups_) popups_->clear();
    if (const auto& sounds = localSoundManager()) {
        sounds->stopMusic();
        sounds->stopBackgroundFx();
    }
    if (player_) player_->leaveTable();
    removeFromParent();
    dispose();
    if (bank_) bank_->resetGame();
}

// --- The action pump ---

void BrimbleTemplateView::startProcessingActions() {
    if (bank_) bank_->startSlotsBankUpdate();
    if (enterFrame_) return;
    auto stage = this->stage();
    if (!stage) return;
    std::weak_ptr<BrimbleTemplateView> weak = self();
    enterFrame_ = ListenerManager::eventListener<Event>([weak](Event&) {
        if (auto view = weak.lock()) view->processNextAction();
    });
    pumpStage_ = stage;
    listenerManager().addEventListener<Event>(*stage, Event::ENTER_FRAME, enterFrame_);
}

void BrimbleTemplateView::processNextAction() {
    if (!processNextAction_) return;
    // Once a frame: kept out of the log.
    processNextAction_->setSupressLog(true);
    processNextAction_->dispatch();
}

void BrimbleTemplateView::stopProcessingActions() {
    if (bank_) bank_->stopSlotsBankUpdate();
    if (slots_) slots_->abort();
    if (actions_) actions_->clearActionQueue();
    if (enterFrame_) {
        if (auto stage = pumpStage_.lock()) listenerManager().removeEventListener<Event>(*stage, Event::ENTER_FRAME, enterFrame_);
        enterFrame_.reset();
    }
}

}  // namespace lumi
