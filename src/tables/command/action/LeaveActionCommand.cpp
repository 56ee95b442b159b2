/*
 * Removes the seat named in the record from the table model, then finishes at once.
 */
#include "tables/command/action/LeaveActionCommand.h"

#include "tables/dataModel/action/LeaveAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void LeaveActionCommand::execute() {
    BaseTableActionCommand::execute();
    table().removeSeat(actionAs<LeaveAction>()->seatNumber);
    complete();
}

}  // namespace lumi
