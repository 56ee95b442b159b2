#pragma once

#include <memory>

#include "slots/command/slots/BaseSlotsActionCommand.h"

namespace lumi {

class ProcessManager;

// The tournament has started: the player's tournament chips become the starting chips, the
// bank model takes the tournament's end and its state becomes "TOURNAMENT_IN_PROGRESS".
class SlotsTournamentStartedActionCommand : public BaseSlotsActionCommand {
public:
    static constexpr std::string_view TOURNAMENT_IN_PROGRESS = "TOURNAMENT_IN_PROGRESS";

    void inject(Injector& injector) override;
    void execute() override;

private:
    std::shared_ptr<ProcessManager> processManager_;
};

}  // namespace lumi
