/*
 * Logs the starting chips and remaining rounds, marks the bank model as in a tournament, and
 * resets the occupied seats to the starting chips. The record completes in the same call.
 */
#include "tables/command/action/TournamentStartedActionCommand.h"

#include "core/model/ConsoleModel.h"
#include "platform/inject/Injector.h"
#include "slots/model/SlotsBankModel.h"
#include "tables/dataModel/action/TournamentStartedAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void TournamentStartedActionCommand::inject(Injector& injector) {
    TableActionCommand::inject(injector);
    injector.fill(slotsBankModel_);
}

void TournamentStartedActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto started = actionAs<TournamentStartedAction>();
    if (_consoleModel) {
        _consoleModel->logMessage("TournamentStartedAction: Starting Chips: " + std::to_string(started->startingChips) +
                                  ", Rounds Remaining: " + std::to_string(started->roundsRemaining));
    }
    // The bank model is optional here: without it the state change is skipped, but the seats still
    // take their chips.
    if (slotsBankModel_) slotsBankModel_->setState(std::string(TOURNAMENT_IN_PROGRESS));
    setEverySeatsChips(started->startingChips);
    complete();
}

}  // namespace lumi
