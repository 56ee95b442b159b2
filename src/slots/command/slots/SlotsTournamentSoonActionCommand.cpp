/*
 * Handles the notice that a tournament is about to start, turning its deadline into remaining
 * milliseconds, logging the countdown and then setting the player's tournament chips.
 */
#include "slots/command/slots/SlotsTournamentSoonActionCommand.h"

#include "core/schedule/ProcessManager.h"
#include "platform/inject/Injector.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/command/slots/TournamentTime.h"
#include "slots/dataModel/action/SlotsTournamentSoonAction.h"

namespace lumi {

void SlotsTournamentSoonActionCommand::inject(Injector& injector) {
    BaseSlotsActionCommand::inject(injector);
    injector.fill(processManager_);
}

void SlotsTournamentSoonActionCommand::execute() {
    const auto soon = actionAs<SlotsTournamentSoonAction>();
    if (soon) {
        const double ms = TournamentTime::msUntil(processManager_.get(), soon->deadline);
        TournamentTime::logCountdown(_consoleModel.get(), "SlotsTournamentSoonAction", soon->startingChips, ms);
        if (const auto player = slotsPlayer()) player->setTournamentChips(soon->startingChips);
    }
    // Stands outside the check, so the action is also reported done when the cast gives nothing or
    // slotsPlayer() is null.
    currentActionDone();
}

}  // namespace lumi
