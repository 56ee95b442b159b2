#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// The slot tournament is about to start: each entrant's starting chips and the moment it
// starts, on the server's clock.
class SlotsTournamentSoonAction : public ActionData {
    LUMI_RECORD(SlotsTournamentSoonAction)

    uint32_t startingChips = 0;
    std::optional<Date> deadline;

    std::string action() const override { return "SlotsTournamentSoonAction"; }
    // The deadline's local time of day, "HH:MM:SS"; empty without a deadline.
    std::string params() const override;
};

}  // namespace lumi
