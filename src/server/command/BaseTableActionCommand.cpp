/*
 * One action is tested against several independent record types, so a single action can pass
 * through more than one of the steps in execute. inject has to run first, as it guarantees the
 * table that execute uses without a check.
 */
#include "server/command/BaseTableActionCommand.h"

#include "platform/inject/Injector.h"
#include "server/dataModel/action/ButtonEnabler.h"
#include "server/dataModel/action/ChipsActionData.h"
#include "server/dataModel/action/Deadliner.h"
#include "server/dataModel/action/HandActionData.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ITableGames.h"
#include "server/service/NullTableModel.h"

namespace lumi {

void BaseTableActionCommand::inject(Injector& injector) {
    BaseActionCommand::inject(injector);
    injector.fill(_tableModel);
    if (!_tableModel) _tableModel = std::make_shared<NullTableModel>();
}

void BaseTableActionCommand::execute() {
    if (!_action) return;
    ITableModel& table = *_tableModel;
    const auto* hand = dynamic_cast<const HandActionData*>(_action.get());
    if (hand && !hand->isBet()) {
        table.setActiveSeatNumber(hand->seat());
        table.setActiveHandNumber(hand->hand());
    }
    if (const auto* chips = dynamic_cast<const ChipsActionData*>(_action.get())) {
        table.setChips(chips->seat(), chips->chips());
        auto player = std::dynamic_pointer_cast<VTGSlotsPlayerModel>(_playerModel);
        if (player && chips->seat() == player->seatNumber()) player->setTableBalance(chips->chips());
    }
    if (const auto* enabler = dynamic_cast<const ButtonEnabler*>(_action.get()); enabler && !_skipEnabledButtons) {
        const auto buttons = enabler->getEnabledButtons();
        // Cleared before anything is set, so buttons of other hands do not linger; this holds even
        // when no seat is found below.
        table.clearEnabledButtons();
        if (hand) {
            table.setEnabledButtons(hand->seat(), hand->hand(), buttons);
        } else if (_playerModel) {
            const auto seat = table.getSeatForPlayerId(_playerModel->playerId().value_or(""));
            // An empty seat ends the loop before the hand count is asked for; with two hands,
            // indexes 0 and 1 get the same buttons.
            for (int32_t i = 0; seat && i < table.handCount(*seat); ++i) table.setEnabledButtons(*seat, i, buttons);
        }
    }
    if (const auto* deadliner = dynamic_cast<const Deadliner*>(_action.get()); deadliner && !_skipDeadline) {
        // An action without a deadline value leaves a running count untouched.
        if (const auto deadline = deadliner->getDeadline()) table.startTimeRemainingToAct(*deadline);
    }
}

}  // namespace lumi
