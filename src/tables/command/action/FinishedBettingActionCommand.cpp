/*
 * Drops the table's pending action and finishes at once, reading nothing from the record itself.
 */
#include "tables/command/action/FinishedBettingActionCommand.h"

#include "tables/dataModel/action/FinishedBettingAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void FinishedBettingActionCommand::execute() {
    BaseTableActionCommand::execute();
    table().clearPendingAction();
    complete();
}

}  // namespace lumi
