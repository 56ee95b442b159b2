#pragma once

#include <memory>

#include "server/command/BaseActionCommand.h"

namespace lumi {

class SlotsBankModel;
class VTGSlotsPlayerModel;

// The base of the commands of a slot game's seat and tournament actions: the action stream's
// command with the slot game bank model and the signed-in player as the slot player model.
class BaseSlotsActionCommand : public BaseActionCommand {
public:
    void inject(Injector& injector) override;

protected:
    // The signed-in player's id; empty before sign-in.
    std::string signedInPlayerId() const;
    // The player model as the slot game's; null when another kind is bound.
    std::shared_ptr<VTGSlotsPlayerModel> slotsPlayer() const;

    std::shared_ptr<SlotsBankModel> _slotsBankModel;
};

}  // namespace lumi
