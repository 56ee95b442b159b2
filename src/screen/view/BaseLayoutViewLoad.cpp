// The screen's road from reaching the stage to its resources being ready: parking the
// sub-views, holding and requesting the bundles, and reading "Data", "Animation" and "Sounds".

#include <algorithm>
#include <set>

#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/CountedSignal.h"
#include "core/signals/SignalArray.h"
#include "core/view/ViewLayerManager.h"
#include "core/model/ConsoleModel.h"
#include "platform/display/Stage.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/time/WallClockTimers.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/ResourceBundleSounds.h"
#include "screen/layout/AssetMediator.h"
#include "screen/layout/GameUIBuilder.h"
#include "screen/util/AnimationManager.h"
#include "screen/util/DataModel.h"
#include "screen/util/ListenerManager.h"
#include "screen/view/BaseLayoutView.h"
#include "server/dataModel/PlayerSettingsData.h"
#include "server/model/PlayerModel.h"
#include "server/model/ProgressTrackerModel.h"

namespace lumi {
namespace {

// Shared by resourcesReady for the screen's own bundle and by collapseDependencies for what the
// bundles depend on, so both failures read alike.
Error notReady(const std::string& name) {
    return Error("Dependency \"" + name + "\" is not ready.", 0, "Error");
}

}  // namespace

void BaseLayoutView::onAddedToStageEvent() {
    // Set on a parked sub-view, so that its later move into its host is not taken for a new
    // arrival.
    if (suppressesStageEvents()) return;
    // A screen is used once: back on the stage after its removal it stays as it was left.
    if (tornDown_ || !removed_) return;
    trace("addedToStage");
    initializeControl();
    removed_ = false;
    // Stays hidden until barrierFired shows it, so a half-built layout is not seen.
    setVisible(false);

    if (processManager_) viewProcessManager_ = processManager_->createMiniProcessManager(viewProcessManagerName());

    barrierTarget_ = std::make_shared<BaseSignal>(name() + "_SubViewBlocker");
    // Connected before the barrier is created, so its firing cannot be missed.
    listenerManager_->addOnceListener(*barrierTarget_, [this](const ValueList&) { barrierFired(); });
    // The screen's own loaded signal always counts: with two healthy sub-views the barrier waits
    // for three signals, with none for just this one.
    std::vector<std::shared_ptr<BaseSignal>> awaited{loadedSignal_};
    // A copy, because forgetSubView erases from _subViews while this loop runs.
    const SubViews declared = _subViews;
    for (const auto& [host, view] : declared) {
        // Its own added-to-stage handling runs inside this call; only afterwards does it
        // start ignoring its stage events, until its host takes it.
        if (layers_) {
            layers_->layerAddChild(HIDDEN_LAYER, view);
        } else if (console_) {
            console_->logError("\"" + name() + "\" has no display layers to park its sub view \"" + host + "\" on.");
        }
        if (view->tornDown_) {
            // It failed inside its own start: nothing to wait for.
            forgetSubView(view);
            continue;
        }
        view->suppressed_ = true;
        // Not too late to collect: a sub-view's build is put off to a later turn by scheduleBuild,
        // so it has not completed inside the call above.
        awaited.push_back(view->layoutCompleteSignal());
        // A sub-view that goes before this screen shows (a failed load, a restart) is not
        // waited for any longer, so that this screen still shows.
        std::weak_ptr<BaseLayoutView> weakView = view;
        // The handle is weak because the listener sits on the sub-view's own signal; a shared
        // pointer there would let the sub-view keep itself alive.
        listenerManager_->addSignalListener(*view->removeFromStageSignal(), [this, weakView](const ValueList&) {
            if (auto gone = weakView.lock()) forgetSubView(gone);
        });
    }
    barrier_ = std::make_unique<SignalArray>(barrierTarget_, awaited);
    barrier_->setName(name() + "_SignalBarrier");

    // Set before the addedToStage hook so that the hook can already read it. Without a player
    // model it is false.
    setContextValue("buyer", Value(playerModel_ ? playerModel_->buyer : false));
    addedToStage();
    // Announces one more step to wait for; loaded() later moves the current step on by one to
    // match.
    if (progress_) progress_->setLoadSteps(progress_->loadSteps() + 1);
    // Comes after the hook, so a bundle that a subclass set there is kept and no default one is
    // created.
    if (!resourceBundle() && resourceManager_) setResourceBundle(resourceManager_->createResourceBundle(name()));

    assetMediator_ = std::make_shared<AssetMediator>(graphics_, console_);
    builder_ = std::make_shared<GameUIBuilder>(*registry_, assetMediator_, console_);
    if (Stage* stage = stagePointer()) {
        listenerManager_->addEventListener<Event>(*stage, Event::RESIZE, [this](Event&) { onStageResize(); });
    }

    // On failure loadFailed has already disposed of the screen, so nothing more may be dispatched
    // from it.
    if (!guardedLoadStep([this] { requestBundles(); })) return;
    addedToStageSignal_->dispatch();
}

void BaseLayoutView::requestBundles() {
    trace("registerResources");
    // The hook runs before the dependency list is read, so names it adds are still registered
    // below.
    registerResources(resourceBundle());
    std::vector<std::string> seen;
    for (const std::string& dependency : resourceBundleDependencies_) {
        // Each name is registered once, in order of first appearance: "a", "b", "a" becomes "a",
        // "b".
        if (std::find(seen.begin(), seen.end(), dependency) != seen.end()) continue;
        seen.push_back(dependency);
        registerBundle(dependency);
    }
    resourceBundleDependencies_ = std::move(seen);
    if (!resourceManager_) throw Error("BaseLayoutView needs the resource manager to load its bundles", 0, "IllegalOperationError");

    const auto count = static_cast<int32_t>(bundles_.size());
    bundleCounter_->clear();
    listenerManager_->addOnceListener(*bundleCounter_, [this](const ValueList&) { resourcesReady(); });
    // Listener and threshold are in place before the first request, so even an immediate answer is
    // counted. Three held bundles need three answers.
    bundleCounter_->setThreshold(count);
    // Each answer counts once; a screen torn down meanwhile ignores every later one.
    std::weak_ptr<BaseLayoutView> weak = self();
    auto answer = [weak] {
        auto view = weak.lock();
        if (view && !view->tornDown_) view->bundleCounter_->dispatch();
    };
    // A copy, because an answer arriving inside the loop could lead to collapseDependencies, which
    // adds to bundles_.
    const BundleMap bundles = bundles_;
    // One function serves as all three callbacks, so the count completes whichever of them is
    // called; resourcesReady then checks for itself whether the bundles are ready.
    for (const auto& [bundleName, bundle] : bundles) resourceManager_->loadResourceBundle(bundle, answer, answer, answer);
}

void BaseLayoutView::resourcesReady() {
    if (tornDown_) return;
    trace("resourcesReady");
    const std::shared_ptr<ResourceBundle> own = resourceBundle();
    if (!own || !own->isReady()) throw notReady(name());
    // Must come before the lookup list is made, or assets from indirectly needed bundles would be
    // missing from it.
    collapseDependencies();

    std::vector<std::shared_ptr<ResourceBundle>> lookup;
    for (const auto& entry : bundles_) lookup.push_back(entry.second);
    // Replaced inside the existing mediator, which the builder shares, so the builder sees the
    // bundles too.
    assetMediator_->resourceBundles() = std::move(lookup);

    if (!guardedLoadStep([this, &own] { processLoadedResources(own); })) return;

    // The data models come before the sounds, whose lists are loaded with the variables as
    // context.
    if (auto dataResource = own->getJSON(dataName_)) data_->createDataModels(dataResource->data());
    if (auto animationResource = own->getJSON(animationName_)) {
        animationData_ = animationResource->data();
        animation_->initialize(animationData_, this);
    }
    if (localSoundManager_) {
        // Until the server's settings arrive (the loading and login screens), the player's
        // default volumes apply.
        const auto settings = playerModel_ ? playerModel_->settings() : nullptr;
        localSoundManager_->setSoundVolume(settings ? settings->soundVolume() : PlayerSettingsData::DEFAULT_VOLUME);
        localSoundManager_->setMusicVolume(settings ? settings->musicVolume() : PlayerSettingsData::DEFAULT_VOLUME);
        auto variables = Object::make();
        for (const auto& [key, value] : *data_->getVariables()) variables->set(key, value);
        const Value context(variables);
        sounds::BaseSoundManager::Bundles soundBundles;
        for (const auto& [bundleName, bundle] : bundles_) {
            if (auto sounds = bundle->getJSON(SOUNDS_RESOURCE)) {
                if (const Ref<Object> document = sounds->data().asObject(); document && document->has("sound")) {
                    localSoundManager_->loadSoundListFromData(document->get("sound"), context);
                }
            }
            // Done for each bundle, including those without a sound list.
            soundBundles[bundleName] = std::make_shared<sounds::ResourceBundleSounds>(bundle);
        }
        localSoundManager_->setResourceBundles(std::move(soundBundles));
    }
    scheduleBuild();
}

// Walks the dependencies depth first and holds each bundle not yet held, taking one reference for
// it. The visited set ends cycles and repeats: if two bundles both need a third, that one is
// walked once.
void BaseLayoutView::collapseDependencies() {
    std::set<const ResourceBundle*> visited;
    std::function<void(ResourceBundle&)> visit = [&](ResourceBundle& bundle) {
        if (!visited.insert(&bundle).second) return;
        for (const std::shared_ptr<Dependency>& dependency : bundle.dependencies()) {
            if (!dependency) continue;
            // Checked before the cast, so a dependency that is not a bundle must be ready too,
            // though it is neither held nor walked.
            if (!dependency->isReady()) throw notReady(dependency->name());
            auto dependent = std::dynamic_pointer_cast<ResourceBundle>(dependency);
            if (!dependent) continue;
            if (!getResourceBundle(dependent->name())) {
                dependent->incrementReferenceCount();
                holdBundle(dependent->name(), dependent);
            }
            visit(*dependent);
        }
    };
    // A copy, because holdBundle changes bundles_ during the walk; bundles added on the way are
    // reached by the recursion.
    const BundleMap present = bundles_;
    for (const auto& entry : present) visit(*entry.second);
}

void BaseLayoutView::scheduleBuild() {
    std::weak_ptr<BaseLayoutView> weak = self();
    auto run = [weak] {
        auto view = weak.lock();
        if (!view || view->tornDown_) return;
        view->buildTimer_ = 0;
        // The local shared pointer keeps the screen alive to the end of the step, even when the
        // build fails and disposes of it.
        view->guardedLoadStep([&view] { view->build(); });
    };
    // The build runs on a later turn of the main loop, never inside the bundle answer.
    if (timers_) {
        // Only this branch keeps a timer id. With the process manager, the tornDown_ check inside
        // run is what stops a build that comes too late.
        buildTimer_ = timers_->once(0, run);
    } else if (processManager_) {
        processManager_->delayCall(run, 0);
    } else {
        throw Error("BaseLayoutView needs a timer to schedule its build", 0, "IllegalOperationError");
    }
}

}  // namespace lumi
