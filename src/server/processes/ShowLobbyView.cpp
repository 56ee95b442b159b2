#include "server/processes/ShowLobbyView.h"

#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "platform/value/Object.h"
#include "server/processes/SessionViews.h"

namespace lumi {

void ShowLobbyView::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(layers_);
}

void ShowLobbyView::onReady() {
    auto injector = injector_.lock();
    auto layers = layers_.lock();
    if (injector && layers && !layers->layerGetChildByName("game", "Lobby")) {
        auto arguments = Object::make();
        arguments->set("section", section_ ? Value(*section_) : Value::null());
        SessionViews::add(*injector, "game", "LobbyView", Value(arguments));
    }
    dispatchComplete();
}

}  // namespace lumi
