/*
 * Confirms that the seat holds the pushed hand before the table is told, so a record naming an
 * absent hand throws instead of completing.
 */
#include "tables/command/action/PushActionCommand.h"

#include "tables/dataModel/action/PushAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void PushActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto push = actionAs<PushAction>();
    requireHand(push->seat(), push->hand());
    table().playerPush(push->seat(), push->hand());
    complete();
}

}  // namespace lumi
