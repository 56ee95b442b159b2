/*
 * Clears the table model and refills it from the table service's last snapshot. Without a snapshot
 * the table stays cleared and no completion is signalled.
 */
#include "tables/command/ResetTableCommand.h"

#include "core/model/ConsoleModel.h"
#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "server/model/PlayerModel.h"
#include "tables/dataModel/TableData.h"
#include "tables/model/TableModel.h"
#include "tables/service/TableService.h"

namespace lumi {

void ResetTableCommand::inject(Injector& injector) {
    injector.fill(tables_);
    injector.fill(table_);
    injector.fill(player_);
    injector.fill(console_);
    injector.fill(complete_, "ResetTableCompleteSignal");
}

void ResetTableCommand::execute() {
    if (!table_) return;
    if (console_) console_->logDebug("Resetting table.");
    table_->resetGame();
    const auto snapshot = tables_ ? tables_->getLastTableData() : nullptr;
    if (!snapshot) return;
    // Signals stay off until the id, revision and round are written too, so the model announces
    // nothing half rebuilt.
    table_->enableSignals = false;
    tables_->updateModel(snapshot);
    table_->id = snapshot->id;
    table_->revision = snapshot->revision;
    table_->round = snapshot->round;
    table_->enableSignals = true;
    // The seat is looked up after the rebuild, so it reflects the snapshot and not the table
    // before the reset.
    const auto& playerId = player_ ? player_->playerId() : std::nullopt;
    if (playerId && table_->getSeatForPlayerId(*playerId) && complete_) complete_->dispatch(ValueList{});
}

}  // namespace lumi
