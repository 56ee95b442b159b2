/*
 * Polls the slots service for the bank when it is idle, and otherwise only once the running
 * request has loaded for too long.
 */
#include "slots/command/GetSlotsBankCommand.h"

#include "core/model/ConsoleModel.h"
#include "platform/inject/Injector.h"
#include "server/service/IService.h"
#include "server/service/ISlotsService.h"

namespace lumi {

void GetSlotsBankCommand::inject(Injector& injector) {
    injector.fill(slots_);
    injector.fill(console_);
}

void GetSlotsBankCommand::execute() {
    if (!slots_) return;
    if (!slots_->isProcessing()) {
        slots_->getSlotsBank();
        return;
    }
    const auto service = std::dynamic_pointer_cast<IService>(slots_);
    // A load time of exactly 30 s still counts as normal.
    if (!service || service->currentRequestLoadTime() <= STUCK_REQUEST_SECONDS) return;
    if (console_) {
        const std::string& current = service->currentRequest();
        // Cutting at "?" keeps the query out of the log; without one, find gives npos and substr
        // takes the whole text.
        console_->logWarning("Current Request " + current.substr(0, current.find('?')) + " time exceeded 30 seconds");
    }
    slots_->getSlotsBank();
}

}  // namespace lumi
