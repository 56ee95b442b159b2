#pragma once

#include <limits>
#include <string>

#include "tables/dataModel/action/HandAction.h"

namespace lumi {

// The insurance of the player's seat is settled: what it paid out.
class ResolveInsuranceAction : public HandAction {
    LUMI_RECORD(ResolveInsuranceAction)

    double amount = std::numeric_limits<double>::quiet_NaN();

    std::string action() const override { return "ResolveInsuranceAction"; }
    std::string params() const override;
};

}  // namespace lumi
