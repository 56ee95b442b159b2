// The slot flow's tournament end: the wait for the tournament's end and its result, the award
// or refund pop-up, and the leave to the lobby.

#include <memory>

#include "core/model/ConsoleModel.h"
#include "core/model/DelayedEventsModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PopupQueue.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"
#include "slots/model/SlotsBankModel.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/util/SlotsGameFlow.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"

namespace lumi {
namespace {

// The tournament's end runs as two polls, one after the other. The first repeats until the bank
// reports this state, the second until a pending reward for the bank's game turns up. The award
// pop-up then leads to the leave request, and its answer sends the leave signal.
constexpr const char* kTournamentEnded = "TOURNAMENT_ENDED";

}  // namespace

// Closes a "finished" pop-up that is still open and shows the spinner, which stays until
// checkForTournamentReward has found the result.
void SlotsTemplateMediator::onTournamentEndedEntered() {
    if (controls_->tournamentFinishedVisible()) controls_->closeTournamentFinished();
    if (showSpinner_) showSpinner_->dispatch();
    waitForStateChange();
}

// Sets itself up again after each TOURNAMENT_LOOKUP_PERIOD until the bank reports the end. A
// missing bank counts as not ended yet.
void SlotsTemplateMediator::waitForStateChange() {
    if (bank_ && bank_->state() == kTournamentEnded) return checkForTournamentReward();
    // On the screen's scheduler: the wait ends only with the screen.
    if (auto scheduler = localProcessManager())
        scheduler->delayCall(whileAlive([](SlotsTemplateMediator& m) { m.waitForStateChange(); }), TOURNAMENT_LOOKUP_PERIOD);
}

void SlotsTemplateMediator::checkForTournamentReward() {
    if (delayedEvents_) {
        delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_ONREELSSTOP);
        delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_ONNONTOURNAMENTREELSSTOP);
    }
    auto reward = SlotsGameFlow::tournamentReward(player_.get(), bank_.get());
    if (!reward) {
        // The result comes with a later player update; it is awaited without limit.
        if (auto scheduler = localProcessManager())
            scheduler->delayCall(whileAlive([](SlotsTemplateMediator& m) { m.checkForTournamentReward(); }),
                                 TOURNAMENT_LOOKUP_PERIOD);
        return;
    }
    if (bank_) bank_->stopSlotsBankUpdate();
    if (hideSpinner_) hideSpinner_->dispatch();
    auto queue = popupQueue();
    if (!queue) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    queue->enqueue("ShowTourneyAward", [weak, reward](PopupQueue::Done done) {
        auto self = std::static_pointer_cast<SlotsTemplateMediator>(weak.lock());
        if (!self) return done();
        self->controls_->showTournamentReward(
            Value(std::static_pointer_cast<HostObject>(reward)), reward->refund,
            self->whileAlive([](SlotsTemplateMediator& m) { m.onTournamentAwardComplete(); }), done);
    });
}

// Asks the server to leave the table. Both the award pop-up and the "finished" pop-up of a refused
// tournament spin end here, so it must not rely on a reward having been found.
void SlotsTemplateMediator::onTournamentAwardComplete() {
    ++tournamentAwardCompletions_;
    if (ConsoleModel* log = console()) log->logDebug(mediatorName() + "::onTournamentAwardComplete");
    if (showSpinner_) showSpinner_->dispatch();
    if (!slots_) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    // No failure function: a final failure of the leave is the request layer's to handle.
    slots_->leave(
        [weak](const std::vector<Value>&) {
            auto self = std::static_pointer_cast<SlotsTemplateMediator>(weak.lock());
            auto scheduler = self ? self->localProcessManager() : nullptr;
            if (!scheduler) return;
            // The signal goes out from a scheduled call with no delay and not from inside the
            // service's callback, so the leave request has finished its own work before the screen
            // starts to change.
            scheduler->delayCall(self->whileAlive([](SlotsTemplateMediator& m) {
                                     if (m.leaveSignal_) m.leaveSignal_->dispatch();
                                 }),
                                 0);
        },
        {});
}

}  // namespace lumi
