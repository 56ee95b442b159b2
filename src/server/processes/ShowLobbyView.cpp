/*
 * Opens the lobby once the step is ready and completes in the same call. The lookup of an existing
 * lobby comes first, so a repeated request leaves the funnel events, the progress and the
 * free-chip date untouched. Otherwise the loading screen is requested before the lobby view is
 * made.
 */
#include "server/processes/ShowLobbyView.h"

#include <cmath>

#include "core/controller/IStatsController.h"
#include "core/signals/BaseSignal.h"
#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"
#include "platform/value/Object.h"
#include "server/dataModel/spec/FreeChipSpec.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/SessionViews.h"

namespace lumi {

void ShowLobbyView::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(layers_);
    injector.fill(progress_);
    injector.fill(stats_);
    injector.fill(specs_);
    injector.fill(player_);
    injector.fill(showLoading_, "ShowLoadingViewSignal");
    injector.fill(clock_);
}

void ShowLobbyView::onReady() {
    auto injector = injector_.lock();
    auto layers = layers_.lock();
    if (!injector || !layers || layers->layerGetChildByName("game", "Lobby")) {
        dispatchComplete();
        return;
    }
    if (stats_) stats_->event(IStatsController::LOAD_FUNNEL_SHOW_LOBBY, stats_->elapsedSinceLaunch());
    // The progress is cleared before the loading screen is asked for, so that screen does not
    // start from the previous load's progress.
    if (progress_) progress_->resetProgress();
    if (showLoading_) showLoading_->dispatch();
    if (player_ && player_->ftue && !player_->hasSeenLobby()) {
        if (stats_) stats_->event(IStatsController::FUNNEL_SHOW_LOBBY);
        startFirstFreeChips();
    }
    auto arguments = Object::make();
    arguments->set("section", section_ ? Value(*section_) : Value::null());
    arguments->set("specId", Value(specId_));
    SessionViews::add(*injector, "game", "LobbyView", Value(arguments));
    dispatchComplete();
}

void ShowLobbyView::startFirstFreeChips() {
    const auto freeChips = specs_ ? specs_->getSpecAs<FreeChipSpec>("FreeChipSpec", 1) : nullptr;
    // A drip time that is not a number would carry through the arithmetic into the claim date, so
    // the date is left as it was.
    if (!freeChips || std::isnan(freeChips->chipDripMinutes) || !clock_) return;
    // Backdated so that the first free chips fall due 30 s from now.
    const double now = static_cast<double>(clock_->wallClockMs());
    // With a drip of 60 minutes the claim is set to now + 30,000 - 3,600,000 ms, which is 59.5
    // minutes ago; the full hour is then over 30 s from now.
    player_->lastFreeChipsClaim = Date{now + FIRST_FREE_CHIPS_DELAY_MS - freeChips->chipDripMinutes * 60'000};
}

}  // namespace lumi
