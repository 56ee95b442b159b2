#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/action/ActionData.h"
#include "server/dataModel/action/ButtonEnabler.h"
#include "server/dataModel/action/Deadliner.h"

namespace lumi {

// The dealer shows an ace: the seats offered insurance, and the buttons for every hand of
// the player's own seat.
class OfferInsuranceAction : public ActionData, public ButtonEnabler, public Deadliner {
    LUMI_RECORD(OfferInsuranceAction)

    std::optional<Date> deadline;
    std::optional<std::vector<int32_t>> seats;
    std::optional<std::vector<std::string>> enabledButtons;

    std::string action() const override { return "OfferInsuranceAction"; }
    std::vector<std::string> getEnabledButtons() const override { return enabledButtons.value_or(std::vector<std::string>{}); }
    std::optional<Date> getDeadline() const override { return deadline; }
};

}  // namespace lumi
