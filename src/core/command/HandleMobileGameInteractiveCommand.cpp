/*
 * Performs the one-time step from booting to playable, with the error manager's interactive flag
 * as the latch that makes repeat dispatches return early. The indicator, checkpoint and statistics
 * steps are each skipped when their service is missing, while the boot progress advances
 * regardless.
 */
#include "core/command/HandleMobileGameInteractiveCommand.h"

#include "core/controller/IStatsController.h"
#include "core/error/ErrorManager.h"
#include "core/model/IFirstTimeUser.h"
#include "core/service/ITestFlightService.h"
#include "core/service/IV4VCService.h"
#include "core/signals/ActivityIndicatorSignal.h"
#include "core/util/PreloaderProgressTracker.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/inject/Injector.h"
#include "platform/value/Object.h"

namespace lumi {

void HandleMobileGameInteractiveCommand::inject(Injector& injector) {
    injector.fill(indicator_);
    injector.fill(testFlight_);
    injector.fill(stats_);
    injector.fill(player_);
    injector_ = injector.weak_from_this();
}

void HandleMobileGameInteractiveCommand::execute() {
    ErrorManager& errors = ErrorManager::current();
    if (errors.isInteractive()) return;
    // Set before the work below, so a dispatch raised from within one of these steps returns at
    // once instead of repeating them.
    errors.setIsInteractive(true);
    if (indicator_) {
        auto origin = Object::make();
        origin->set("x", Value(0));
        origin->set("y", Value(0));
        // The values go in the order ActivityIndicatorCommand reads them: the show flag first,
        // then the position.
        indicator_->dispatch(Value(false), Value(origin));
    }
    if (testFlight_) testFlight_->passCheckPoint("gameInteractive");
    PreloaderProgressTracker& boot = PreloaderProgressTracker::instance();
    boot.incrementProgress();
    IStatsController* stats = stats_ ? stats_.get() : IStatsController::instance();
    if (stats) {
        // Read once so that both events carry the same launch time.
        const double sinceLaunch = stats->elapsedSinceLaunch();
        stats->event(Counter("Load", "interactive"), sinceLaunch, 0, false, 1);
        if (player_ && player_->isFirstTimeUser()) stats->event(Counter("Funnel", "ftue", "app_interactive"), sinceLaunch);
    }
    if (const auto& kill = boot.killPreloaderFunction()) UncaughtErrors::runGuarded(kill);
    // Nothing else asks for it: the single instance is made here, once.
    if (auto in = injector_.lock(); in && in->hasMapping<IV4VCService>()) in->get<IV4VCService>();
}

// Reopens only the latch; boot progress already counted and events already recorded stay as they
// are.
void HandleMobileGameInteractiveCommand::resetClassState() {
    ErrorManager::current().setIsInteractive(false);
}

}  // namespace lumi
