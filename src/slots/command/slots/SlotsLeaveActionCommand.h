#pragma once

#include <memory>

#include "slots/command/slots/BaseSlotsActionCommand.h"

namespace lumi {

class BaseSignal;

// A player left the game. When it is the signed-in player (the server stood them up), the
// busy spinner goes up and the slot screen is told to leave for the lobby ("ShowSpinnerSignal",
// then "LeaveSignal"); another player's leave changes nothing here.
class SlotsLeaveActionCommand : public BaseSlotsActionCommand {
public:
    void inject(Injector& injector) override;
    void execute() override;

private:
    std::shared_ptr<BaseSignal> showSpinner_;
    std::shared_ptr<BaseSignal> leave_;
};

}  // namespace lumi
