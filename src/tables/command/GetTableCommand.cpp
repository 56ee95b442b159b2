/*
 * Decides on each run whether to ask the table service for the table, going by whether a request
 * is in progress and how long it has been loading.
 */
#include "tables/command/GetTableCommand.h"

#include "core/model/ConsoleModel.h"
#include "platform/inject/Injector.h"
#include "tables/service/TableService.h"

namespace lumi {

void GetTableCommand::inject(Injector& injector) {
    injector.fill(tables_);
    injector.fill(console_);
}

void GetTableCommand::execute() {
    if (!tables_) return;
    if (!tables_->isProcessing()) {
        tables_->getTable();
        return;
    }
    // Exactly 30 seconds still waits.
    if (tables_->currentRequestLoadTime() <= STUCK_REQUEST_SECONDS) return;
    if (console_) console_->logWarning("Current Request " + tables_->getCurrentRequestBase() + " time exceeded 30 seconds");
    tables_->getTable();
}

}  // namespace lumi
