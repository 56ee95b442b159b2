/*
 * Logs the time, table, spec and player, then moves the table to PLAY only when the tutorial is
 * showing and the active seat is the local player's. Nothing here waits, so the record completes
 * within the same call.
 */
#include "tables/command/action/ReadyToPlayActionCommand.h"

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/schedule/ProcessManager.h"
#include "platform/inject/Injector.h"
#include "server/dataModel/spec/BaseSpec.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/command/slots/TournamentTime.h"
#include "tables/dataModel/action/ReadyToPlayAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void ReadyToPlayActionCommand::inject(Injector& injector) {
    TableActionCommand::inject(injector);
    injector.fill(processManager_);
}

void ReadyToPlayActionCommand::execute() {
    BaseTableActionCommand::execute();
    TableModel& t = table();
    if (_consoleModel) {
        // Without a process manager the time falls back to 0, so the line is still logged.
        const double now = processManager_ ? processManager_->clientTime() : 0;
        _consoleModel->logMessage("Ready to play.  " + TournamentTime::timeOfDay(Date{now}) + " table: " +
                                  Coercion::numberToText(t.id) + " spec: " + std::to_string(t.spec ? t.spec->id() : 0) +
                                  " player: " + playerId());
    }
    const auto* local = player();
    // The player model may be missing, so it is tested before its tutorial flag is read.
    if (local && local->showingBlackjackTutorial && localSeat() == t.activeSeatNumber) t.setState(std::string(PLAY));
    complete();
}

}  // namespace lumi
