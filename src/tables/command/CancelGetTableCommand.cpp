/*
 * Passes the cancel request to the injected table service, and does nothing when no service was
 * injected.
 */
#include "tables/command/CancelGetTableCommand.h"

#include "platform/inject/Injector.h"
#include "tables/service/TableService.h"

namespace lumi {

void CancelGetTableCommand::inject(Injector& injector) { injector.fill(tables_); }

void CancelGetTableCommand::execute() {
    if (tables_) tables_->cancelPoll();
}

}  // namespace lumi
