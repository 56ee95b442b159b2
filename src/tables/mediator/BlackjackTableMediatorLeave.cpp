// The table controller's ways of leaving the table: back to the lobby at once, or after the
// leave answer to another game or lobby section.

#include "core/controller/IStatsController.h"
#include "core/model/ConsoleModel.h"
#include "core/signals/BaseSignal.h"
#include "core/view/ViewLayerManager.h"
#include "platform/value/Object.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/PlayBlackjack.h"
#include "server/processes/PlaySlots.h"
#include "server/processes/PlayVideoPoker.h"
#include "server/processes/ShowLobbyView.h"
#include "server/service/ServiceRegistry.h"
#include "tables/mediator/BlackjackTableMediator.h"
#include "tables/mediator/TableSignalValues.h"
#include "tables/model/TableModel.h"
#include "tables/service/TableService.h"
#include "tables/view/BlackjackTableView.h"

namespace lumi {

using V = TableSignalValues;

void BlackjackTableMediator::addToHidden(const std::shared_ptr<DisplayObject>& step) {
    if (auto layers = layers_.lock()) layers->layerAddChild(BaseLayoutView::HIDDEN_LAYER, step);
}

void BlackjackTableMediator::onGoBackToLobby(const ValueList&) {
    auto layers = layers_.lock();
    doLeave();
    if (layers) layers->layerAddChild(BaseLayoutView::HIDDEN_LAYER, std::make_shared<ShowLobbyView>());
}

void BlackjackTableMediator::onGoToGame(const ValueList& v) {
    const int32_t specId = V::integer(v, 0, 0), gameId = V::integer(v, 1, -1);
    leaveThen([specId, gameId](BlackjackTableMediator& m) { m.addToHidden(std::make_shared<PlaySlots>(specId, gameId)); });
}

void BlackjackTableMediator::onPlayVideoPoker(const ValueList& v) {
    const int32_t specId = V::integer(v, 0, 0);
    leaveThen([specId](BlackjackTableMediator& m) { m.addToHidden(std::make_shared<PlayVideoPoker>(specId)); });
}

void BlackjackTableMediator::onPlayBlackjack(const ValueList& v) {
    const std::string theme = V::text(v, 0);
    leaveThen([theme](BlackjackTableMediator& m) { m.addToHidden(std::make_shared<PlayBlackjack>(theme)); });
}

void BlackjackTableMediator::onGoToTournaments(const ValueList&) {
    leaveThen([](BlackjackTableMediator& m) {
        m.addToHidden(std::make_shared<ShowLobbyView>(std::string("TOURNAMENTS"), -1));
    });
}

void BlackjackTableMediator::onGoToLobby(const ValueList& v) {
    const std::string section = V::text(v, 0);
    const int32_t specId = V::integer(v, 1, -1);
    leaveThen([section, specId](BlackjackTableMediator& m) {
        m.addToHidden(std::make_shared<ShowLobbyView>(section, specId));
    });
}

void BlackjackTableMediator::leaveThen(std::function<void(BlackjackTableMediator&)> next) {
    // The next step runs after the screen has gone, so it keeps the mediator alive itself.
    auto keep = std::static_pointer_cast<BlackjackTableMediator>(shared_from_this());
    doLeave([keep, next = std::move(next)] { next(*keep); });
}

void BlackjackTableMediator::doLeave(std::function<void()> then) {
    if (showSpinner_) showSpinner_->dispatch();
    if (!then) {
        // The leave request is the one onLeave abandons: its answer is not awaited.
        if (tableService_) tableService_->leaveTable({}, {});
        onLeave();
        return;
    }
    if (!tableService_) {
        onLeave();
        then();
        return;
    }
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    tableService_->leaveTable(
        [weak, then = std::move(then)](const std::vector<Value>&) {
            auto self = std::static_pointer_cast<BlackjackTableMediator>(weak.lock());
            if (!self) return;
            self->onLeave();
            then();
        },
        [weak](const std::vector<Value>& args) {
            if (auto self = std::static_pointer_cast<BlackjackTableMediator>(weak.lock())) self->leaveRefused(args);
        });
}

void BlackjackTableMediator::leaveRefused(const std::vector<Value>& args) {
    if (args.empty()) {
        // The request layer gave up on the leave: the same hook as for a request without one.
        if (services_ && services_->handleCriticalNetworkError) services_->handleCriticalNetworkError();
        return;
    }
    // Refused while another table request was in flight: the player stays at a usable table.
    const std::string reason = V::text(args, 0);
    if (auto* c = console()) c->logMessage("BlackjackTableMediator: leaving the table was refused: " + reason);
    if (hideSpinner_) hideSpinner_->dispatch();
}

void BlackjackTableMediator::onLeave() {
    // Disposing the screen ends this mediator; it stays until the end of this call.
    auto keep = shared_from_this();
    if (progress_) progress_->resetProgress();
    if (showLoading_) showLoading_->dispatch();
    if (const auto start = loadStartTime_.asObject(); start && stats_) start->set("time", Value(stats_->elapsedSinceLaunch()));
    stopProcessing();
    pendingSignals_.clear();
    if (player_) player_->leaveTable();
    if (tableModel_) tableModel_->resetGame();
    if (auto view = table()) {
        view->removeFromParent();
        view->dispose();
    }
}

}  // namespace lumi
