/*
 * Applies the start of a tournament to the slot player model and the bank model, then marks the
 * action done. The two models are checked separately, so a missing one does not keep the other
 * from being updated.
 */
#include "slots/command/slots/SlotsTournamentStartedActionCommand.h"

#include "core/model/ConsoleModel.h"
#include "core/schedule/ProcessManager.h"
#include "platform/inject/Injector.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/command/slots/TournamentTime.h"
#include "slots/dataModel/action/SlotsTournamentStartedAction.h"
#include "slots/model/SlotsBankModel.h"

namespace lumi {

void SlotsTournamentStartedActionCommand::inject(Injector& injector) {
    BaseSlotsActionCommand::inject(injector);
    injector.fill(processManager_);
}

void SlotsTournamentStartedActionCommand::execute() {
    if (const auto started = actionAs<SlotsTournamentStartedAction>()) {
        // The time left is used for the log line only; the bank model gets the end time itself.
        const double ms = TournamentTime::msUntil(processManager_.get(), started->tournamentEndTime);
        if (_consoleModel) {
            _consoleModel->logMessage("SlotsTournamentStartedAction: Starting Chips: " +
                                      std::to_string(started->startingChips) +
                                      ", Time Remaining: " + TournamentTime::clockText(ms));
        }
        if (const auto player = slotsPlayer()) player->setTournamentChips(started->startingChips);
        if (_slotsBankModel) {
            // The end time is set before the state, so code that runs from setState already reads
            // the new end.
            _slotsBankModel->tournamentEndTime = started->tournamentEndTime;
            _slotsBankModel->setState(std::string(TOURNAMENT_IN_PROGRESS));
        }
    }
    // Outside the block, so the action is also finished when there was no started action to read.
    currentActionDone();
}

}  // namespace lumi
