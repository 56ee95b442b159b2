/*
 * Checks the hand first, so a missing one throws before the stand is played or the turn indicator
 * is hidden.
 */
#include "tables/command/action/StandActionCommand.h"

#include "tables/dataModel/action/StandAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void StandActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto stand = actionAs<StandAction>();
    requireHand(stand->seat(), stand->hand());
    table().playerStand(stand->seat(), stand->hand());
    table().hideTurnIndicator(stand->seat(), stand->hand());
    complete();
}

}  // namespace lumi
