#include "core/controller/IStatsController.h"
#include "core/model/ConsoleModel.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/ViewLayerManager.h"
#include "lobby/mediator/lobby/LobbyMediator.h"
#include "lobby/view/lobby/LobbyView.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/PlayBlackjack.h"
#include "server/processes/PlaySlots.h"
#include "server/processes/PlayVideoPoker.h"

// Choosing a game: which play step a spec id starts, and the launch that leaves the lobby for it.

namespace lumi {

void LobbyMediator::route(int32_t specId, int32_t gameId) {
    if (player_ && player_->ftue && stats_) {
        stats_->event(IStatsController::FUNNEL_CARD_CLICKED.withQualifier(std::to_string(specId)));
    }
    switch (maps_.routeOf(specId)) {
        case LobbyCardMaps::Route::Slots:
            // A machine's own card ignores a game id: the slot step picks the seat.
            launch(std::make_shared<PlaySlots>(specId));
            return;
        case LobbyCardMaps::Route::VideoPoker:
            launch(std::make_shared<PlayVideoPoker>(specId));
            return;
        case LobbyCardMaps::Route::Blackjack: {
            const auto card = maps_.cardOf(specId);
            launch(std::make_shared<PlayBlackjack>(card ? card->theme : std::string()));
            return;
        }
        case LobbyCardMaps::Route::SlotsTournament:
            launch(std::make_shared<PlaySlots>(specId, gameId));
            return;
        case LobbyCardMaps::Route::None:
            break;
    }
    if (auto* log = console())
        log->logError("Could not figure out class for specId \"" + std::to_string(specId) + "\".");
}

void LobbyMediator::launchBlackjack(const std::string& theme) { launch(std::make_shared<PlayBlackjack>(theme)); }

void LobbyMediator::launch(std::shared_ptr<Process> step) {
    if (exitingGuard_) return;
    exitingGuard_ = true;
    if (const auto& queue = popupQueue()) queue->clear();
    if (showSpinner_) showSpinner_->dispatch();
    // The body runs on the application's scheduler, which the lobby's end does not stop. A
    // restart may empty "game" before it runs: the lobby, held weakly, is then gone, and the
    // restart decides the next screen.
    std::weak_ptr<LobbyView> weak = view_;
    auto body = [weak, step = std::move(step), layers = layers_, progress = progress_, showLoading = showLoading_] {
        auto view = weak.lock();
        if (!view || view->removed()) return;
        if (progress) progress->resetProgress();
        if (showLoading) showLoading->dispatch();
        auto layerManager = layers.lock();
        if (layerManager) layerManager->layerAddChild("hidden", step);
        view->removeFromParent();
        view->dispose();
    };
    if (scheduler_) {
        scheduler_->delayCall(std::move(body), 0);
    } else {
        body();
    }
}

}  // namespace lumi
