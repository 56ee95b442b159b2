#pragma once

#include <limits>
#include <optional>
#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// Chips credited to a player at the table, with their balance after the credit.
class ChipsAddedAction : public ActionData {
    LUMI_RECORD(ChipsAddedAction)

    std::optional<std::string> userId;
    double amount = std::numeric_limits<double>::quiet_NaN();
    double total = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::string> source;
    std::optional<std::string> description;

    std::string action() const override { return "ChipsAddedAction"; }
    std::string params() const override;
};

}  // namespace lumi
