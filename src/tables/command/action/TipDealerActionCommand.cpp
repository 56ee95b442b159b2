/*
 * Finds the tipper's seat by user id and reports the tip there; a tipper without a seat changes
 * nothing, and the record still completes.
 */
#include "tables/command/action/TipDealerActionCommand.h"

#include "tables/dataModel/action/TipDealerAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void TipDealerActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto tip = actionAs<TipDealerAction>();
    if (const auto seat = table().getSeatForPlayerId(tip->userId.value_or(""))) table().dealerTipped(*seat, tip->tipAmount);
    complete();
}

}  // namespace lumi
