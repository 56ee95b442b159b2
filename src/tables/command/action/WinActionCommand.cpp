/*
 * Checks the hand, then plays the win before passing the table the amount; a missing hand throws
 * before either step.
 */
#include "tables/command/action/WinActionCommand.h"

#include "tables/dataModel/action/WinAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void WinActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto win = actionAs<WinAction>();
    requireHand(win->seat(), win->hand());
    table().playerWin(win->seat(), win->hand());
    table().winChips(win->seat(), win->hand(), win->winAmount, win->ogRewardSignedData);
    complete();
}

}  // namespace lumi
