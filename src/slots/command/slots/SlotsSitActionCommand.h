#pragma once

#include "slots/command/slots/BaseSlotsActionCommand.h"

namespace lumi {

// Another player sat down: the seats come with the game answers, so the action is only done.
class SlotsSitActionCommand : public BaseSlotsActionCommand {
public:
    void execute() override { currentActionDone(); }
};

}  // namespace lumi
