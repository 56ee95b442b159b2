/*
 * Works out the milliseconds left until the record's deadline, logs them together with the
 * starting chips, then gives those chips to the occupied seats. It does not wait for the deadline:
 * the record completes at once, however much time is left.
 */
#include "tables/command/action/TournamentSoonActionCommand.h"

#include "core/schedule/ProcessManager.h"
#include "platform/inject/Injector.h"
#include "slots/command/slots/TournamentTime.h"
#include "tables/dataModel/action/TournamentSoonAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void TournamentSoonActionCommand::inject(Injector& injector) {
    TableActionCommand::inject(injector);
    injector.fill(processManager_);
}

void TournamentSoonActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto soon = actionAs<TournamentSoonAction>();
    const double ms = TournamentTime::msUntil(processManager_.get(), soon->deadline);
    TournamentTime::logCountdown(_consoleModel.get(), "TournamentSoonAction", soon->startingChips, ms);
    setEverySeatsChips(soon->startingChips);
    complete();
}

}  // namespace lumi
