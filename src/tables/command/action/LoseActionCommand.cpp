/*
 * Applies a loss to the table model and finishes in the same call; the hand must exist before its
 * chips are touched.
 */
#include "tables/command/action/LoseActionCommand.h"

#include "tables/dataModel/action/LoseAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void LoseActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto lost = actionAs<LoseAction>();
    requireHand(lost->seat(), lost->hand());
    table().loseChips(lost->seat(), lost->hand());
    table().handLost(lost->seat(), lost->hand());
    complete();
}

}  // namespace lumi
