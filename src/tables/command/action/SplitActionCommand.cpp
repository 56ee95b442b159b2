/*
 * Checks the hand and both lists of totals before the table changes, then starts the split and
 * leaves completion to its signal.
 */
#include "tables/command/action/SplitActionCommand.h"

#include "tables/dataModel/HandData.h"
#include "tables/dataModel/action/SplitAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void SplitActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto split = actionAs<SplitAction>();
    const HandData& hand = requireHand(split->seat(), split->hand());
    const auto& values = require(split->handValues, "handValues");
    const auto& newValues = require(split->newHandValues, "newHandValues");
    TableModel& t = table();
    t.splitHand(split->seat(), split->hand(), split->newHandNumber, values, newValues,
                completion("SplitActionCommand_onAnimationComplete", [this] { complete(); }));
    // The new hand's bet is set after the split that creates it: if the split hand holds 50, the
    // new one gets 50.
    t.setBet(split->seat(), split->newHandNumber, hand.bet);
    t.showTurnIndicator(split->seat(), split->hand());
}

}  // namespace lumi
