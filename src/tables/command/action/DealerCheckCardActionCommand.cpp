/*
 * Hands the dealer's card check to the table model with a callback, and finishes only when that
 * callback runs.
 */
#include "tables/command/action/DealerCheckCardActionCommand.h"

#include "tables/dataModel/action/DealerCheckCardAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void DealerCheckCardActionCommand::execute() {
    BaseTableActionCommand::execute();
    table().dealerCheckCard(completion("DealerCheckCardActionCommand_onAnimationComplete", [this] { complete(); }));
}

}  // namespace lumi
