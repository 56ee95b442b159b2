/*
 * Runs a hand's turn, either by sending the button the player pressed ahead or by putting the hand
 * into play. The pending button is read first because it decides which bookkeeping the base
 * execute skips.
 */
#include "tables/command/action/YourTurnActionCommand.h"

#include "platform/inject/Injector.h"
#include "tables/dataModel/action/ItsYourTurnAction.h"
#include "tables/model/TableModel.h"
#include "tables/service/TableService.h"

namespace lumi {

void YourTurnActionCommand::inject(Injector& injector) {
    TableActionCommand::inject(injector);
    injector.fill(service_);
}

void YourTurnActionCommand::execute() {
    TableModel& t = table();
    const auto turn = actionAs<ItsYourTurnAction>();
    // A copy, so the button's name stays usable after the table's pending action is cleared.
    const std::optional<std::string> pending = t.pendingButton;
    if (pending) {
        _skipEnabledButtons = true;
        _skipDeadline = true;
    }
    BaseTableActionCommand::execute();
    if (localSeat() == t.activeSeatNumber) {
        if (pending) {
            send(*pending);
            t.clearPendingAction();
            t.clearEnabledButtons();
            // The base execute was told to skip the buttons, so the record's are set here, after
            // the old ones are cleared.
            t.setEnabledButtons(turn->seat(), turn->hand(), turn->getEnabledButtons());
        } else {
            t.setState(std::string(PLAY));
            t.playerTurn(turn->seat(), turn->hand());
        }
    }
    // Outside the local player's branch, so other players' turns are marked too; only the dealer's
    // seat is left out.
    if (t.activeSeatNumber != TableModel::DEALER_SEAT_NUMBER) t.showTurnIndicator(turn->seat(), turn->hand());
    complete();
}

void YourTurnActionCommand::send(const std::string& button) {
    if (!service_) return;
    if (button == TableModel::STAND_BUTTON) {
        service_->stand();
    } else if (button == TableModel::HIT_BUTTON) {
        service_->hit();
    } else if (button == TableModel::DOUBLE_DOWN_BUTTON) {
        service_->doubleDown();
    } else if (button == TableModel::SPLIT_BUTTON) {
        service_->split();
    } else if (button == TableModel::SURRENDER_BUTTON) {
        service_->surrender();
    }
}

}  // namespace lumi
