/*
 * Puts up the loading screen over the chip-spin overlay, then completes whether or not anything
 * was added.
 */
#include "server/processes/ShowLoadingView.h"

#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "server/processes/SessionViews.h"

namespace lumi {

void ShowLoadingView::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(layers_);
}

void ShowLoadingView::onReady() {
    auto injector = injector_.lock();
    auto layers = layers_.lock();
    // This one lookup decides for both views, so the chip spin is not added again while "Loading"
    // is present.
    if (injector && layers && !layers->layerGetChildByName("overlay", "Loading")) {
        SessionViews::add(*injector, "overlay", "ChipSpinView");
        SessionViews::add(*injector, "overlay", "LoadingView");
    }
    dispatchComplete();
}

}  // namespace lumi
