/*
 * Runs a restart as a chain of steps on the "hidden" layer: clear the views, upgrade the static
 * data version, then reload caches and data. A fatal version result starts another round, after
 * whatever pause the schedule gives. The reload ends by completing the barrier that arrive() added
 * as a child, and onLiveReady then hands over to the relogin or the login view. stepDone_ holds
 * the listener of the current step, so each new step replaces the last one's.
 */
#include "server/processes/GameRestart.h"

#include "core/process/Barrier.h"
#include "core/service/IFacebookService.h"
#include "core/signals/BaseSignal.h"
#include "core/view/GameIsRestarting.h"
#include "core/view/ViewLayerManager.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/time/WallClockTimers.h"
#include "server/model/LoginModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/ClearViews.h"
#include "server/processes/LoadResourceCache.h"
#include "server/processes/LoadStaticData.h"
#include "server/processes/RestartSchedule.h"
#include "server/processes/ShowLoginView.h"
#include "server/processes/TryRelogin.h"
#include "server/processes/UpgradeStaticDataVersion.h"
#include "server/service/IVTGService.h"

namespace lumi {

GameRestart::~GameRestart() {
    // A timer id of 0 means that none is waiting.
    if (retryTimer_ && timers_) timers_->cancel(retryTimer_);
}

void GameRestart::inject(Injector& injector) {
    SingleInstanceProcess::inject(injector);
    injector.fill(layers_);
    injector.fill(accounts_);
    injector.fill(loginModel_);
    injector.fill(facebook_);
    injector.fill(player_);
    injector.fill(progress_);
    injector.fill(showLoading_, "ShowLoadingViewSignal");
    injector.fill(serviceRetry_, "ServiceRetrySignal");
    injector.fill(timers_);
    // An injected schedule wins, then one already held, then a new one, so nextRound can use
    // schedule_ without a check.
    if (!injector.fill(schedule_) && !schedule_) schedule_ = std::make_shared<RestartSchedule>();
    // The arrived_ flag keeps a repeated injection from starting the restart twice.
    if (isLiveInstance() && !arrived_) arrive();
}

void GameRestart::arrive() {
    arrived_ = true;
    GameIsRestarting::set(true);
    if (progress_) {
        progress_->resetProgress();
        progress_->setLoadSteps(progress_->loadSteps() + 3);
    }
    if (showLoading_) showLoading_->dispatch();
    auto layers = layers_.lock();
    auto injector = injector_.lock();
    if (!layers || !injector) return;
    // This process is spared, or it would dispose of itself in the middle of the restart.
    layers->layerRemoveAllExcept("hidden", this, Dispose::Yes);
    auto barrier = injector->instantiate<Barrier>();
    // Kept before the first round begins, because reload takes its weak reference from here.
    barrier_ = barrier;
    addChild(barrier);
    nextRound();
}

namespace {

template <typename Step>
std::shared_ptr<Step> placeAndFollow(Injector& injector, ViewLayerManager& layers, ScopedConnection& done,
                                            std::function<void(Event&)> then) {
    auto step = injector.instantiate<Step>();
    // The listener is connected before the step joins the layer: a step such as ClearViews
    // completes within its own onReady, and that event would otherwise be missed.
    done = step->addEventListener(Event::COMPLETE, std::move(then));
    layers.layerAddChild("hidden", step);
    return step;
}

}  // namespace

void GameRestart::clearViews() {
    // The timer has fired or was not needed, so the destructor has nothing left to cancel.
    retryTimer_ = 0;
    auto layers = layers_.lock();
    auto injector = injector_.lock();
    if (!layers || !injector) return;
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    placeAndFollow<ClearViews>(*injector, *layers, stepDone_, [self](Event&) {
        if (auto restart = std::static_pointer_cast<GameRestart>(self.lock())) restart->upgradeStaticDataVersion();
    });
}

void GameRestart::upgradeStaticDataVersion() {
    auto layers = layers_.lock();
    auto injector = injector_.lock();
    if (!layers || !injector) return;
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    placeAndFollow<UpgradeStaticDataVersion>(*injector, *layers, stepDone_, [self](Event& e) {
        const auto result = e.data().asString();
        // Only this one text counts as fatal; any other result, or none, goes on to the reload.
        const bool fatal = result && *result == UpgradeStaticDataVersion::FATAL_ERROR;
        if (auto restart = std::static_pointer_cast<GameRestart>(self.lock())) restart->versionRefreshed(fatal);
    });
}

void GameRestart::versionRefreshed(bool fatal) {
    if (fatal) {
        nextRound();
    } else {
        reload();
    }
}

void GameRestart::nextRound() {
    const int64_t pause = schedule_->takePauseMs();
    // Without timers a pause cannot be waited out, so the round starts at once.
    if (pause <= 0 || !timers_) {
        clearViews();
        return;
    }
    // The player sees that the game waits for the network, not that it froze.
    if (serviceRetry_) serviceRetry_->dispatch();
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    // The weak reference lets a restart that is gone by then go unnoticed by the timer.
    retryTimer_ = timers_->once(pause, [self] {
        if (auto restart = std::static_pointer_cast<GameRestart>(self.lock())) restart->clearViews();
    });
}

void GameRestart::reload() {
    auto layers = layers_.lock();
    auto injector = injector_.lock();
    if (!layers || !injector) return;
    auto holder = std::make_shared<Process>();
    holder->addChild(injector->instantiate<LoadResourceCache>());
    holder->addChild(injector->instantiate<LoadStaticData>());
    std::weak_ptr<Barrier> barrier = barrier_;
    stepDone_ = holder->addEventListener(Event::COMPLETE, [barrier](Event&) {
        if (auto b = barrier.lock()) b->dispatchComplete();
    });
    // The holder is made directly, not by the injector, so it has to be injected by hand before it
    // joins the layer.
    injector->injectInto(*holder);
    layers->layerAddChild("hidden", holder);
}

void GameRestart::onLiveReady() {
    GameIsRestarting::set(false);
    if (progress_) progress_->setLoadStep(progress_->loadStep() + 1);
    auto layers = layers_.lock();
    auto injector = injector_.lock();
    // The first way out keeps the stored login and tries it again; the other signs the player out
    // fully and shows the login view.
    if (!alreadyTriedRelogin_) {
        if (layers && injector) layers->layerAddChild("hidden", injector->instantiate<TryRelogin>());
    } else {
        // The network is read before loginModel_->logout() below, while the model still describes
        // the login being ended.
        const auto& network = loginModel_ ? loginModel_->sn() : std::nullopt;
        if (facebook_ && network && *network == LoginModel::SN_FACEBOOK) facebook_->logout();
        if (accounts_) accounts_->clearStoredLogin();
        if (player_) player_->clear();
        if (loginModel_) loginModel_->logout();
        if (layers && injector) layers->layerAddChild("hidden", injector->instantiate<ShowLoginView>());
    }
    dispatchComplete();
}

}  // namespace lumi
