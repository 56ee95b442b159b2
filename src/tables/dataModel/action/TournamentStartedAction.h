#pragma once

#include <cstdint>
#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// The table's tournament started: the rounds left and every seat's starting chips.
class TournamentStartedAction : public ActionData {
    LUMI_RECORD(TournamentStartedAction)

    int32_t roundsRemaining = 0;
    int32_t startingChips = 0;

    std::string action() const override { return "TournamentStartedAction"; }
    std::string params() const override;
};

}  // namespace lumi
