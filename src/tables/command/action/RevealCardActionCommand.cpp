/*
 * Checks the hand, the totals, the card and its index before changing the table, then leaves the
 * record open until the animation's signal fires.
 */
#include "tables/command/action/RevealCardActionCommand.h"

#include "platform/error/Error.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/action/RevealCardAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void RevealCardActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto reveal = actionAs<RevealCardAction>();
    const HandData& hand = requireHand(reveal->seat, reveal->hand);
    require(reveal->handValues, "handValues");
    if (!reveal->card) throw Error("The action has no card");
    // With two cards in the hand, indexes 0 and 1 pass while -1 and 2 throw.
    if (reveal->cardNumber < 0 || reveal->cardNumber >= static_cast<int32_t>(hand.cards.size())) {
        throw Error("The hand has no card " + std::to_string(reveal->cardNumber));
    }
    TableModel& t = table();
    if (reveal->seat == TableModel::DEALER_SEAT_NUMBER) t.dealerReveal();
    t.replaceCard(reveal->seat, reveal->hand, reveal->cardNumber, *reveal->card,
                  completion("RevealCardActionCommand_onAnimationComplete", [this, reveal] {
                      // This may run after execute has returned, so the totals come from the
                      // captured record, and completion() keeps this command alive.
                      table().setHandValues(reveal->seat, reveal->hand, *reveal->handValues);
                      complete();
                  }));
}

}  // namespace lumi
