/*
 * Handles a leave action by comparing its player with the signed-in one and, on a match,
 * dispatching the spinner and then the leave signal.
 */
#include "slots/command/slots/SlotsLeaveActionCommand.h"

#include "core/model/ConsoleModel.h"
#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "slots/dataModel/action/SlotsLeaveAction.h"

namespace lumi {

void SlotsLeaveActionCommand::inject(Injector& injector) {
    BaseSlotsActionCommand::inject(injector);
    injector.fill(showSpinner_, "ShowSpinnerSignal");
    injector.fill(leave_, "LeaveSignal");
}

void SlotsLeaveActionCommand::execute() {
    const auto leave = actionAs<SlotsLeaveAction>();
    const std::string playerId = leave ? leave->playerId : std::string();
    if (_consoleModel) _consoleModel->logDebug("SlotsLeaveActionCommand Received for " + playerId);
    // The check for empty text matters: before sign-in signedInPlayerId is empty too, and two
    // empty ids would match.
    if (leave && !playerId.empty() && playerId == signedInPlayerId()) {
        if (showSpinner_) showSpinner_->dispatch();
        if (leave_) leave_->dispatch();
    }
    // Done is reported for other players' leaves as well.
    currentActionDone();
}

}  // namespace lumi
