/*
 * Applies a bust to the table model in one pass. The hand is checked first, so a record for a hand
 * that is not there changes nothing here.
 */
#include "tables/command/action/BustActionCommand.h"

#include "tables/dataModel/action/BustAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void BustActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto bust = actionAs<BustAction>();
    requireHand(bust->seat(), bust->hand());
    table().playerBust(bust->seat(), bust->hand());
    table().loseChips(bust->seat(), bust->hand());
    table().hideTurnIndicator(bust->seat(), bust->hand());
    complete();
}

}  // namespace lumi
