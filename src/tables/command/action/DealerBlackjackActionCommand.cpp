/*
 * Hands the dealer's blackjack to the table model with a callback, and finishes only when that
 * callback runs.
 */
#include "tables/command/action/DealerBlackjackActionCommand.h"

#include "tables/dataModel/action/DealerBlackjackAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void DealerBlackjackActionCommand::execute() {
    BaseTableActionCommand::execute();
    table().dealerBlackjack(completion("DealerBlackjackActionCommand_onAnimationComplete", [this] { complete(); }));
}

}  // namespace lumi
