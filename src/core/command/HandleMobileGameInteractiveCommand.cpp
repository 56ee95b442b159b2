#include "core/command/HandleMobileGameInteractiveCommand.h"

#include "core/controller/IStatsController.h"
#include "core/error/ErrorManager.h"
#include "core/util/PreloaderProgressTracker.h"
#include "platform/error/UncaughtErrors.h"

namespace lumi {
namespace {

bool& interactive() {
    static bool flag = false;
    return flag;
}

}  // namespace

void HandleMobileGameInteractiveCommand::execute() {
    if (interactive()) return;
    interactive() = true;
    ErrorManager::current().setIsInteractive(true);
    PreloaderProgressTracker& boot = PreloaderProgressTracker::instance();
    boot.incrementProgress();
    if (IStatsController* stats = IStatsController::instance()) {
        stats->event(Counter("Load", "interactive"), stats->elapsedSinceLaunch(), 0, false, 1);
    }
    if (const auto& kill = boot.killPreloaderFunction()) UncaughtErrors::runGuarded(kill);
}

void HandleMobileGameInteractiveCommand::resetClassState() { interactive() = false; }

}  // namespace lumi
