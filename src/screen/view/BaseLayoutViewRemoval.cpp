// The screen leaving the stage: everything it took is given back, once.

#include <functional>

#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/SignalArray.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/time/WallClockTimers.h"
#include "platform/ui/Control.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundManager.h"
#include "screen/layout/AssetMediator.h"
#include "screen/util/ListenerManager.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

void BaseLayoutView::onRemovedFromStageEvent() {
    if (suppressesStageEvents()) return;
    if (removed_) return;
    removal();
}

void BaseLayoutView::onStageResize() {
    std::function<void(DisplayObject&)> invalidateAll = [&](DisplayObject& object) {
        if (auto* control = dynamic_cast<ui::Control*>(&object)) control->invalidate();
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
            const auto children = container->children();
            for (const auto& child : children) invalidateAll(*child);
        }
    };
    invalidateAll(*this);
}

void BaseLayoutView::removal() {
    trace("removeFromStage");
    auto keep = self();
    removed_ = true;
    tornDown_ = true;
    // Also the screen's own stage subscriptions: the lifecycle never runs a second time.
    listenerManager_->removeAll();
    if (buildTimer_ != 0 && timers_) timers_->cancel(buildTimer_);
    buildTimer_ = 0;

    removeFromStageSignal_->dispatch();
    // A failing hook is reported, and the screen still gives back everything it took.
    UncaughtErrors::runGuarded([this] { removeFromStage(); });
    // Pooled and handed-out template instances go with the screen.
    templates_.disposeAll();

    removeChildren(0, -1, Dispose::Yes);
    releaseParkedSubViews();
    controls_.clear();
    if (soundManager_ && localSoundManager_) soundManager_->killMiniSoundManager(localSoundManager_);

    const BundleMap bundles = std::move(bundles_);
    bundles_.clear();
    if (assetMediator_) assetMediator_->resourceBundles().clear();
    if (localSoundManager_) localSoundManager_->setResourceBundles(std::nullopt);
    if (resourceManager_) {
        for (const auto& [bundleName, bundle] : bundles) resourceManager_->unloadResourceBundle(bundle);
    }

    if (viewProcessManager_) {
        viewProcessManager_->completeAllTweens(true);
        viewProcessManager_->purge();
    }
    if (processManager_ && viewProcessManagerName_) processManager_->killMiniProcessManager(*viewProcessManagerName_);
    viewProcessManager_.reset();
    viewProcessManagerName_.reset();
    barrier_.reset();
}

void BaseLayoutView::releaseParkedSubViews() {
    // Placed sub-views went with the children; those still waiting in "hidden" (the screen
    // left or failed before its build placed them) would otherwise load, show and hold their
    // bundles there until a restart.
    const SubViews declared = _subViews;
    for (const auto& [host, view] : declared) {
        if (!view->suppressed_) continue;
        view->suppressed_ = false;
        view->removeFromParent();
        view->dispose();
    }
}

}  // namespace lumi
