/*
 * Closes a round in two phases. The first shows the results and copies the summaries' figures into
 * the models; the second, for a seated local player, waits for the table service's answer before
 * queueing pop-ups and finishing. While it waits, the command listens again after each answer that
 * is not the one it needs.
 */
#include "tables/command/action/EndOfRoundActionCommand.h"

#include <cmath>

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/ShowLevelUpSignal.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "tables/dataModel/action/EndOfRoundAction.h"
#include "tables/model/TableModel.h"
#include "tables/service/TableService.h"
#include "tables/signals/ResetTableCommandSignal.h"
#include "tables/signals/TableServiceResponseSignal.h"

namespace lumi {

void EndOfRoundActionCommand::inject(Injector& injector) {
    TableActionCommand::inject(injector);
    injector.fill(service_);
    injector.fill(response_);
    injector.fill(reset_);
    injector.fill(showLevelUp_, "ShowLevelUpSignal");
    injector.fill(popupQueue_);
    injector.fill(promotions_);
}

void EndOfRoundActionCommand::execute() {
    BaseTableActionCommand::execute();
    TableModel& t = table();
    const auto end = actionAs<EndOfRoundAction>();
    t.clearPendingAction();
    t.displayResults();
    applySummaries();
    // A gap of one is normal: with the record at round 10, a table at 11 goes on as it is and a
    // table at 12 is reset.
    if (t.round - end->round > 1) {
        if (_consoleModel) {
            _consoleModel->logWarning("Skipping to round " + std::to_string(t.round) + " from " +
                                      std::to_string(end->round));
        }
        if (reset_) reset_->dispatchAsync();
    }
    if (!localSeat()) {
        complete();
        return;
    }
    // Listening comes before the request, so an answer given during the call is not missed.
    listen();
    if (const auto service = service_.lock()) service->readyForNextRound();
}

void EndOfRoundActionCommand::applySummaries() {
    TableModel& t = table();
    auto* local = player();
    for (const auto& summary : require(actionAs<EndOfRoundAction>()->seatSummaries, "seatSummaries")) {
        if (!summary || !summary->player) throw Error("A seat summary has no player");
        const std::string& id = summary->player->userId();
        // A figure the summary lacks leaves the player's as it is.
        if (local && id == playerId()) {
            if (std::isfinite(summary->xp)) local->setXp(summary->xp);
            if (std::isfinite(summary->chips)) local->setTableBalance(summary->chips);
        }
        if (const auto seat = t.getSeatForPlayerId(id)) {
            t.setXp(*seat, Coercion::toUint32(summary->xp));
            t.setChips(*seat, summary->chips);
            t.setPlace(*seat, summary->place);
        }
    }
}

// The listener fires once, so each answer that does not settle the wait needs a new one. It holds
// a shared pointer to the command, which nothing else here keeps alive.
void EndOfRoundActionCommand::listen() {
    const auto signal = response_.lock();
    if (!signal) return;
    auto self = std::static_pointer_cast<EndOfRoundActionCommand>(shared_from_this());
    signal->addOnce([self](const ValueList& values) { self->answered(values); });
}

// The first value is the request's path and the second its answer. Missing values are tolerated:
// without a path nothing matches, and the command listens again.
void EndOfRoundActionCommand::answered(const ValueList& values) {
    const std::string path = values.empty() ? std::string() : Coercion::toText(values[0]);
    const std::string status = answerStatus(values.size() > 1 ? values[1] : Value::null());
    if (path != READY_FOR_NEXT_ROUND || status == RETRY) {
        listen();
        return;
    }
    queuePopups();
    complete();
}

// Two level-up awards give three entries: LevelUp, LevelUp, PromotionsGameOver. The promotions
// entry is queued even when there are no awards. Without a queue nothing is shown, and the caller
// still finishes the command.
void EndOfRoundActionCommand::queuePopups() {
    const auto queue = popupQueue_.lock();
    if (!queue) return;
    const auto* local = player();
    if (local && local->pendingRewards) {
        for (const auto& reward : *local->pendingRewards) {
            auto award = std::dynamic_pointer_cast<LevelUpPendingAward>(reward);
            // Pending rewards of other kinds are passed over.
            if (!award) continue;
            std::weak_ptr<ShowLevelUpSignal> levelUp = showLevelUp_;
            // The entry may run long after this command has finished, so it holds the signal
            // weakly and looks it up again at its turn.
            queue->enqueue(std::string(LEVEL_UP), [levelUp, award](PopupQueue::Done done) {
                const auto signal = levelUp.lock();
                // Until a level-up pop-up listens, nothing may hold the queue.
                if (!signal || signal->numListeners() == 0) {
                    done();
                    return;
                }
                signal->dispatch(Value(std::static_pointer_cast<HostObject>(award)), PopupSignal::doneValue(done));
            });
        }
    }
    std::weak_ptr<IPromotionsService> promotions = promotions_;
    queue->enqueue(std::string(PROMOTIONS_GAME_OVER), [promotions](PopupQueue::Done done) {
        const auto service = promotions.lock();
        // Each path must call done or pass it on, or the queue would stay on this entry.
        if (!service) {
            done();
            return;
        }
        service->showPromotionsWithGameType(std::string(GAME_OVER_TRIGGER), true, done);
    });
}

}  // namespace lumi
