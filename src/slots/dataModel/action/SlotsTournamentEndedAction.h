#pragma once

#include <string>

#include "slots/dataModel/action/TournamentEndedAction.h"

namespace lumi {

// A slot tournament ended; the same as any tournament's end, under the slot game's name.
class SlotsTournamentEndedAction : public TournamentEndedAction {
    LUMI_RECORD(SlotsTournamentEndedAction)

    std::string action() const override { return "SlotsTournamentEndedAction"; }
};

}  // namespace lumi
