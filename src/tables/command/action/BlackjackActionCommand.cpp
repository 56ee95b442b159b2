/*
 * Checks that the hand exists before touching the model, then marks the blackjack, pays the win
 * and finishes in the same call, without waiting for the screen.
 */
#include "tables/command/action/BlackjackActionCommand.h"

#include "tables/dataModel/action/BlackjackAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void BlackjackActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto win = actionAs<BlackjackAction>();
    requireHand(win->seat(), win->hand());
    table().playerBlackjack(win->seat(), win->hand());
    table().winChips(win->seat(), win->hand(), win->winAmount, win->ogRewardSignedData);
    complete();
}

}  // namespace lumi
