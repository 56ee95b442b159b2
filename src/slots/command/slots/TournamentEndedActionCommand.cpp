/*
 * Stores a tournament's standings, puts the player's table currency back to chips and then
 * announces the end through the bank model's state.
 */
#include "slots/command/slots/TournamentEndedActionCommand.h"

#include "core/model/ConsoleModel.h"
#include "platform/inject/Injector.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/dataModel/action/TournamentEndedAction.h"
#include "slots/model/SlotsBankModel.h"

namespace lumi {

void TournamentEndedActionCommand::inject(Injector& injector) {
    BaseTableActionCommand::inject(injector);
    injector.fill(slotsBankModel_);
}

void TournamentEndedActionCommand::execute() {
    BaseTableActionCommand::execute();
    if (_consoleModel) _consoleModel->logMessage("TournamentEndedAction");
    const auto ended = actionAs<TournamentEndedAction>();
    // An action that is not a tournament end clears the results, so an earlier tournament's
    // standings don't linger.
    if (slotsBankModel_) slotsBankModel_->tournamentResults = ended ? ended->results : std::nullopt;
    if (auto player = std::dynamic_pointer_cast<VTGSlotsPlayerModel>(_playerModel))
        player->tableCurrency = std::string(VTGSlotsPlayerModel::CHIPS);
    // Set last, so that whatever reacts to the state finds the results and the currency already in
    // place.
    if (slotsBankModel_) slotsBankModel_->setState(std::string(TOURNAMENT_ENDED));
}

}  // namespace lumi
