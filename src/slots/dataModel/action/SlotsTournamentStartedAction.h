#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// The slot tournament has started: each entrant's starting chips and the moment it ends, on
// the server's clock.
class SlotsTournamentStartedAction : public ActionData {
    LUMI_RECORD(SlotsTournamentStartedAction)

    uint32_t startingChips = 0;
    std::optional<Date> tournamentEndTime;

    std::string action() const override { return "SlotsTournamentStartedAction"; }
    std::string params() const override { return std::to_string(startingChips); }
};

}  // namespace lumi
