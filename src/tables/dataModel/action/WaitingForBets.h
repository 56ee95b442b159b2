#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/action/ActionData.h"
#include "server/dataModel/action/ButtonEnabler.h"
#include "server/dataModel/action/Deadliner.h"

namespace lumi {

// Betting is open until the deadline; the buttons go to every hand of the player's own seat.
class WaitingForBets : public ActionData, public ButtonEnabler, public Deadliner {
    LUMI_RECORD(WaitingForBets)

    std::optional<Date> deadline;
    std::optional<std::vector<std::string>> enabledButtons;

    std::string action() const override { return "WaitingForBets"; }
    std::vector<std::string> getEnabledButtons() const override { return enabledButtons.value_or(std::vector<std::string>{}); }
    std::optional<Date> getDeadline() const override { return deadline; }
};

}  // namespace lumi
