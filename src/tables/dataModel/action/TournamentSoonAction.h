#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// The table's tournament is about to start: every seat's starting chips and the start, on
// the server's clock.
class TournamentSoonAction : public ActionData {
    LUMI_RECORD(TournamentSoonAction)

    uint32_t startingChips = 0;
    std::optional<Date> deadline;

    std::string action() const override { return "TournamentSoonAction"; }
    std::string params() const override;
};

}  // namespace lumi
