#pragma once

#include <limits>
#include <optional>
#include <string>

#include "tables/dataModel/action/ChipsAction.h"

namespace lumi {

// A hand won, and what it paid.
class WinAction : public ChipsAction {
    LUMI_RECORD(WinAction)

    double winAmount = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::string> ogRewardSignedData;

    std::string action() const override { return "WinAction"; }
    std::string params() const override;
};

}  // namespace lumi
