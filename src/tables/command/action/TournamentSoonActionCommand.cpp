#include "tables/command/action/TournamentSoonActionCommand.h"

#include "core/model/ConsoleModel.h"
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
    const std::string left = TournamentTime::clockText(ms);
    const int64_t seconds = TournamentTime::wholeSeconds(ms);
    if (_consoleModel) {
        _consoleModel->logMessage("TournamentSoonAction: Starting Chips: " + std::to_string(soon->startingChips) +
                                  ", Starts In: " + left);
        if (seconds <= 0) {
            _consoleModel->logError("TournamentSoonAction: expired deadline" + left);
        } else if (seconds <= CLOSE_TO_EXPIRING_SECONDS) {
            _consoleModel->logWarning("TournamentSoonAction: close to expiring " + left);
        }
    }
    setEverySeatsChips(soon->startingChips);
    complete();
}

}  // namespace lumi
