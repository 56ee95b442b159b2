/*
 * Shows a hit on the table model, going by the totals in the record.
 */
#include "tables/command/action/HitActionCommand.h"

#include "tables/dataModel/action/HitAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void HitActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto hit = actionAs<HitAction>();
    requireHand(hit->seat(), hit->hand());
    const auto& values = require(hit->handValues, "handValues");
    // Totals of 5 and 15 react, as does a single 21; a single 22 or an empty list does not.
    if (values.size() > 1 || (values.size() == 1 && values.front() <= BLACKJACK)) table().playerHit(hit->seat(), hit->hand());
    complete();
}

}  // namespace lumi
