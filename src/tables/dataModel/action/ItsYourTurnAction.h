#pragma once

#include <optional>
#include <string>

#include "server/dataModel/action/Deadliner.h"
#include "tables/dataModel/action/HandAction.h"

namespace lumi {

// A hand's turn to act, by a deadline.
class ItsYourTurnAction : public HandAction, public Deadliner {
    LUMI_RECORD(ItsYourTurnAction)

    std::optional<std::string> strategyRecommends;
    std::optional<Date> deadline;

    std::string action() const override { return "ItsYourTurnAction"; }
    std::optional<Date> getDeadline() const override { return deadline; }
};

}  // namespace lumi
