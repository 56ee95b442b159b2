#pragma once

#include <memory>

#include "slots/command/slots/BaseSlotsActionCommand.h"

namespace lumi {

class ProcessManager;

// The tournament is about to start: the player's tournament chips become the starting chips,
// and the time left before the start is logged (a warning from 5 s down, an error once the
// start has passed; the chips are set all the same).
class SlotsTournamentSoonActionCommand : public BaseSlotsActionCommand {
public:
    void inject(Injector& injector) override;
    void execute() override;

private:
    std::shared_ptr<ProcessManager> processManager_;
};

}  // namespace lumi
