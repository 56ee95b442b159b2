/*
 * Puts the table into OUT only when the active seat is the local player's; the record completes
 * either way.
 */
#include "tables/command/action/SitOutActionCommand.h"

#include "tables/dataModel/action/SitOutAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void SitOutActionCommand::execute() {
    BaseTableActionCommand::execute();
    if (localSeat() == table().activeSeatNumber) table().setState(std::string(OUT));
    complete();
}

}  // namespace lumi
