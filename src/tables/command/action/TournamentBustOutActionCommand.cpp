/*
 * Writes the player and seat to the console when a console model is present, and changes no seats
 * or chips itself. The record completes whether or not a line was logged.
 */
#include "tables/command/action/TournamentBustOutActionCommand.h"

#include "core/model/ConsoleModel.h"
#include "tables/dataModel/action/TournamentBustOutAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void TournamentBustOutActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto out = actionAs<TournamentBustOutAction>();
    if (_consoleModel) {
        _consoleModel->logMessage("TournamentBustOutAction - Player: " + out->playerId.value_or("") +
                                  ", Seat: " + std::to_string(out->seat));
    }
    complete();
}

}  // namespace lumi
