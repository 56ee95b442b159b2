/*
 * Writes a player's new chip total to the table model and, for the local player, to the player
 * model.
 */
#include "tables/command/action/ChipsAddedActionCommand.h"

#include "server/model/VTGSlotsPlayerModel.h"
#include "tables/dataModel/action/ChipsAddedAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void ChipsAddedActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto added = actionAs<ChipsAddedAction>();
    const std::string userId = added->userId.value_or("");
    // The total replaces the old figure and is not added to it: a total of 500 gives 500 whatever
    // was there.
    if (const auto seat = table().getSeatForPlayerId(userId)) table().setChips(*seat, added->total);
    if (userId == playerId()) {
        if (auto* local = player()) local->setTableBalance(added->total);
    }
    complete();
}

}  // namespace lumi
