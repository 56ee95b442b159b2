// The screen's build from its layout, the placing of its sub-views, showing itself, and what a
// failed load does.

#include <cmath>

#include "core/controller/Counter.h"
#include "core/controller/IStatsController.h"
#include "core/model/ConsoleModel.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/SignalArray.h"
#include "core/view/ScreenEvents.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/time/IClock.h"
#include "platform/value/Array.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/resources/resourceTypes/SoundBundleResource.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/layout/AssetMediator.h"
#include "screen/layout/GameUIBuilder.h"
#include "screen/layout/LayoutTemplates.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/DisplayObjectHandler.h"
#include "screen/view/LoadTreeHandler.h"
#include "screen/view/ScreenServices.h"
#include "server/model/ExperimentModel.h"
#include "server/model/ProgressTrackerModel.h"

namespace lumi {

bool BaseLayoutView::guardedLoadStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        loadFailed(std::current_exception());
        return false;
    }
}

void BaseLayoutView::build() {
    trace("build");
    buildLayout();
    placeSubViews();
    loaded();
}

void BaseLayoutView::buildLayout() {
    const std::shared_ptr<ResourceBundle> own = resourceBundle();
    const std::shared_ptr<JSONResource> layoutResource = own ? own->getJSON(layoutName_) : nullptr;
    if (!layoutResource) {
        throw Error("Layout \"" + layoutName_ + "\" not found in the bundle \"" + name() + "\".", 0, "Error");
    }
    const Value layout = layoutResource->data();

    GameUIBuilder::Result built;
    {
        auto veto = std::make_shared<LoadTreeHandler>(experimentModel_ ? experimentModel_->tags()
                                                                      : std::vector<std::string>{});
        auto onCreate = std::make_shared<DisplayObjectHandler>(localSoundManager_, stats_, controls_.controlGroups(),
                                                               controls_.controlGroupIndexes());
        // Templates built later bypass both hooks: they join no group and get no sound manager.
        GameUIBuilder::HookScope hooks(*builder_, veto, onCreate);
        built = builder_->load(layout, false);
    }

    const Value parsed = GameUIBuilder::readLayout(layout);
    if (parsed["layout"]["children"].asArray()) templates_.read(parsed, *assetMediator_);

    // The root's children move into the screen in their order; the root's own size and layout
    // stay behind with it.
    if (auto root = std::dynamic_pointer_cast<DisplayObjectContainer>(built.display)) {
        while (root->numChildren() > 0) addChild(root->getChildAt(0));
        root->dispose();
    } else if (built.display) {
        built.display->dispose();
    }
}

void BaseLayoutView::placeSubViews() {
    const SubViews declared = _subViews;
    for (const auto& [host, view] : declared) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(getControl(host));
        if (!container) {
            if (console_) console_->logError("Could not find sub view parent \"" + host + "\".");
            dropSubView(view);
            continue;
        }
        // Still ignoring its stage events, it is not disturbed by the move.
        container->addChild(view);
        view->suppressed_ = false;
    }
}

void BaseLayoutView::dropSubView(const std::shared_ptr<BaseLayoutView>& view) {
    // Not to be waited for, and released like any removed screen.
    forgetSubView(view);
    view->suppressed_ = false;
    view->removeFromParent();
    view->dispose();
}

void BaseLayoutView::forgetSubView(const std::shared_ptr<BaseLayoutView>& view) {
    std::erase_if(_subViews, [&](const auto& e) { return e.second == view; });
    if (barrier_) barrier_->drop(*view->layoutCompleteSignal());
}

void BaseLayoutView::loaded() {
    for (const auto& [bundleName, bundle] : bundles_) {
        for (const auto& [type, byName] : bundle->resourceItems()) {
            for (const auto& [itemName, resource] : byName) {
                if (auto sounds = std::dynamic_pointer_cast<SoundBundleResource>(resource); sounds && localSoundManager_) {
                    localSoundManager_->addSoundBundleResource(sounds);
                }
            }
        }
    }
    trace("viewLoaded");
    viewLoaded(resourceBundle());
    dispatchRaising(*loadedSignal_);
    // The barrier may have fired inside the dispatch and failed the load in the layoutComplete
    // hook: a failed build is no finished step.
    if (loadFailed_) return;
    if (progress_) progress_->setLoadStep(progress_->loadStep() + 1);
}

void BaseLayoutView::barrierFired() {
    if (tornDown_) return;
    trace("layoutComplete");
    firedBarrier_ = std::move(barrier_);
    validate();
    try {
        layoutComplete();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        const UncaughtError described = UncaughtErrors::describe(error);
        if (console_) console_->logError(described.message + "\n" + described.stack);
        // The screen whose hook raised fails; a sub-view whose signal completed the barrier
        // stays as it is.
        loadFailed(error);
        return;
    }
    if (_showActivity) activityIndicator(false);
    isLoaded_ = true;
    setVisible(true);
    if (stats_) {
        const auto own = resourceBundle();
        const auto layoutResource = own ? own->getJSON(layoutName_) : nullptr;
        std::string qualifier = layoutResource ? layoutResource->id() : std::string();
        if (const auto colon = qualifier.find(':'); colon != std::string::npos) qualifier.resize(colon);
        const int64_t elapsedMs = ScreenServices::clock().monotonicMs() - loadTimeMs_;
        stats_->event(Counter("Performance", "load_time", "layout", qualifier),
                      static_cast<double>(elapsedMs / 1000));
    }
    auto keep = self();
    layoutCompleteSignal_->dispatch();
    if (tornDown_) return;
    // Also as an event for those who know the screen only as a display object (the play
    // steps); it does not bubble, as every sub-view dispatches it too.
    dispatchEventWith(ScreenEvents::LAYOUT_COMPLETE);
}

void BaseLayoutView::loadFailed(const std::exception_ptr& error) {
    if (loadFailed_) return;
    loadFailed_ = true;
    if (console_) console_->logError("\"" + name() + "\"\n" + UncaughtErrors::describe(error).stackTrace());
    UncaughtErrors::runGuarded([this] { onViewLoadFailed(); });
    if (console_) console_->logError(qualifiedClassName() + "::Failed to load resources");
    auto keep = self();
    // Whoever waits for the layout hears that none will come.
    dispatchEventWith(ScreenEvents::LOAD_FAILED);
    removeFromParent();
    dispose();
}

}  // namespace lumi
