/*
 * Applies a dealt card to the table model and finishes the command from the completion callback,
 * after the hand's totals are set.
 */
#include "tables/command/action/DealActionCommand.h"

#include "platform/error/Error.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/action/DealAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void DealActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto deal = actionAs<DealAction>();
    const HandData& hand = requireHand(deal->seat(), deal->hand());
    // The record is checked before the shoe count changes; the callback later reads the totals
    // without checking again.
    require(deal->handValues, "handValues");
    if (!deal->card) throw Error("The action has no card");
    TableModel& t = table();
    t.setShoeCardsRemaining(t.shoeCardsRemaining() - 1);
    t.addCard(deal->seat(), deal->hand(), *deal->card, hand.hasSplit, false,
              completion("DealActionCommand_onAnimationComplete", [this, deal] {
                  table().setHandValues(deal->seat(), deal->hand(), *deal->handValues);
                  complete();
              }));
    // A table with no state yet also differs from OUT, so it becomes DEAL.
    if (t.state() != std::optional<std::string>(OUT)) t.setState(std::string(DEAL));
}

}  // namespace lumi
