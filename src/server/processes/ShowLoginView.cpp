/*
 * Puts the login screen on the game layer when the step is ready, and completes in either case.
 */
#include "server/processes/ShowLoginView.h"

#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "server/processes/SessionViews.h"

namespace lumi {

void ShowLoginView::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(layers_);
}

void ShowLoginView::onReady() {
    auto injector = injector_.lock();
    auto layers = layers_.lock();
    // A login screen already present is kept, so a repeated request does not stack a second one.
    if (injector && layers && !layers->layerGetChildByName("game", "Login")) {
        SessionViews::add(*injector, "game", "LoginView");
    }
    dispatchComplete();
}

}  // namespace lumi
