/*
 * Runs one status-service request as a process step and turns its two callbacks into the step's
 * completion; an absent service completes it at once with the failure result.
 */
#include "server/processes/UpgradeStaticDataVersion.h"

#include "platform/inject/Injector.h"
#include "server/service/IStatusService.h"

namespace lumi {

void UpgradeStaticDataVersion::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(status_);
}

void UpgradeStaticDataVersion::onReady() {
    if (!status_) {
        dispatchComplete(Value(FATAL_ERROR));
        return;
    }
    // Held weakly, so a callback that arrives after the step is gone locks nothing and does
    // nothing.
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    auto finish = [self](Value result) {
        return [self, result](const std::vector<Value>&) {
            if (auto step = std::static_pointer_cast<Process>(self.lock())) step->dispatchComplete(result);
        };
    };
    status_->upgradeStaticDataVersion(finish(Value()), finish(Value(FATAL_ERROR)));
}

}  // namespace lumi
