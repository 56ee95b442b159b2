/*
 * Pings the status service behind a spinner and routes each outcome through finish(). An answer
 * just ends the step, while an error first queues a restart on the hidden layer. The callbacks
 * hold the step weakly, so a late answer does not revive it.
 */
#include "server/processes/TryRefresh.h"

#include "core/signals/BaseSignal.h"
#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "server/processes/GameRestart.h"
#include "server/service/IStatusService.h"

namespace lumi {

void TryRefresh::inject(Injector& injector) {
    SingleInstanceProcess::inject(injector);
    injector.fill(layers_);
    injector.fill(status_);
    injector.fill(showSpinner_, "ShowSpinnerSignal");
    injector.fill(hideSpinner_, "HideSpinnerSignal");
}

void TryRefresh::onLiveReady() {
    if (showSpinner_) showSpinner_->dispatch();
    if (!status_) {
        // With no status service there is nothing to ping, which is treated like a server that did
        // not answer.
        finish(false);
        return;
    }
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    status_->ping(
        [self](const std::vector<Value>&) {
            if (auto refresh = std::static_pointer_cast<TryRefresh>(self.lock())) refresh->finish(true);
        },
        [self](const std::vector<Value>&) {
            if (auto refresh = std::static_pointer_cast<TryRefresh>(self.lock())) refresh->finish(false);
        });
}

void TryRefresh::finish(bool answered) {
    // The restart removes this step from "hidden"; it stays alive until the end of this call.
    auto keep = sharedFromThis();
    if (!answered) {
        auto injector = injector_.lock();
        if (auto layers = layers_.lock(); injector && layers) {
            layers->layerAddChild("hidden", injector->instantiate<GameRestart>());
        }
    }
    dispatchComplete();
    // The spinner goes last, after the restart has been added and the step has completed; the
    // handle above keeps the members valid until then.
    if (hideSpinner_) hideSpinner_->dispatch();
}

}  // namespace lumi
