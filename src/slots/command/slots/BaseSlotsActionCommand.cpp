/*
 * Gives slot action commands the bank model and two views of the player model that the base class
 * holds.
 */
#include "slots/command/slots/BaseSlotsActionCommand.h"

#include "platform/inject/Injector.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/model/SlotsBankModel.h"

namespace lumi {

void BaseSlotsActionCommand::inject(Injector& injector) {
    BaseActionCommand::inject(injector);
    injector.fill(_slotsBankModel);
}

std::string BaseSlotsActionCommand::signedInPlayerId() const {
    // A missing model and a model without an id both give empty text.
    return _playerModel ? _playerModel->playerId().value_or("") : std::string();
}

std::shared_ptr<VTGSlotsPlayerModel> BaseSlotsActionCommand::slotsPlayer() const {
    return std::dynamic_pointer_cast<VTGSlotsPlayerModel>(_playerModel);
}

}  // namespace lumi
