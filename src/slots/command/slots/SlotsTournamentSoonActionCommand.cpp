/*
 * Handles the notice that a tournament is near: works out the time left, logs it and sets the
 * starting chips on the slot player model. The action is marked done even when there was no such
 * action to read.
 */
#include "slots/command/slots/SlotsTournamentSoonActionCommand.h"

#include "core/model/ConsoleModel.h"
#include "core/schedule/ProcessManager.h"
#include "platform/inject/Injector.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/command/slots/TournamentTime.h"
#include "slots/dataModel/action/SlotsTournamentSoonAction.h"

namespace lumi {

void SlotsTournamentSoonActionCommand::inject(Injector& injector) {
    BaseSlotsActionCommand::inject(injector);
    injector.fill(processManager_);
}

void SlotsTournamentSoonActionCommand::execute() {
    const auto soon = actionAs<SlotsTournamentSoonAction>();
    if (soon) {
        const double ms = TournamentTime::msUntil(processManager_.get(), soon->deadline);
        const std::string left = TournamentTime::clockText(ms);
        // Text and seconds come from the same ms, so the logged time and the choice of severity
        // cannot drift apart.
        const int64_t seconds = TournamentTime::wholeSeconds(ms);
        if (_consoleModel) {
            _consoleModel->logMessage("SlotsTournamentSoonAction: Starting Chips: " + std::to_string(soon->startingChips) +
                                      ", Starts In: " + left);
            // A count of 0 or less is an error, 1 to 5 a warning, and 6 gets the plain message
            // alone.
            if (seconds <= 0) {
                _consoleModel->logError("SlotsTournamentSoonAction: expired deadline" + left);
            } else if (seconds <= CLOSE_TO_EXPIRING_SECONDS) {
                _consoleModel->logWarning("SlotsTournamentSoonAction: close to expiring " + left);
            }
        }
        // Outside the console check, so the chips are set without a console too.
        if (const auto player = slotsPlayer()) player->setTournamentChips(soon->startingChips);
    }
    currentActionDone();
}

}  // namespace lumi
