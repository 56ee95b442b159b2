#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/action/ActionData.h"
#include "slots/dataModel/TournamentResult.h"

namespace lumi {

// A tournament ended, at a slot machine or a card table, with its final standings.
class TournamentEndedAction : public ActionData {
    LUMI_RECORD(TournamentEndedAction)

    std::optional<std::vector<std::shared_ptr<TournamentResult>>> results;

    std::string action() const override { return "TournamentEndedAction"; }
    // The number of results; 0 without a list.
    std::string params() const override { return std::to_string(results ? results->size() : 0); }
};

}  // namespace lumi
