/*
 * Chains the first steps of a session: injection adds the version refresh as a child, and that
 * child's completion builds the login tree and hands it to the layers. Nothing of the tree exists
 * before the refresh has ended, so its steps are injected after it.
 */
#include "server/processes/GameStart.h"

#include "core/view/ViewLayerManager.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "server/processes/LoadResourceCache.h"
#include "server/processes/LoadStaticData.h"
#include "server/processes/ShowLoadingView.h"
#include "server/processes/TryLogin.h"
#include "server/processes/UpgradeStaticDataVersion.h"

namespace lumi {

void GameStart::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(layers_);
    // Injected again while the refresh is still a child, the step starts no second one.
    if (numChildren() > 0) return;
    auto upgrade = injector.instantiate<UpgradeStaticDataVersion>();
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    refreshed_ = upgrade->addEventListener(Event::COMPLETE, [self](Event&) {
        if (auto start = std::static_pointer_cast<GameStart>(self.lock())) start->onVersionRefreshed();
    });
    addChild(upgrade);
}

void GameStart::onVersionRefreshed() {
    auto injector = injector_.lock();
    auto layers = layers_.lock();
    if (!injector || !layers) return;
    auto login = injector->instantiate<TryLogin>();
    auto loading = injector->instantiate<ShowLoadingView>();
    loading->addChild(injector->instantiate<LoadResourceCache>());
    loading->addChild(injector->instantiate<LoadStaticData>());
    // Nested this way, the whole tree goes on the layer with the single call below.
    login->addChild(loading);
    layers->layerAddChild("hidden", login);
}

}  // namespace lumi
