#pragma once

#include <string>

#include "tables/dataModel/action/HandAction.h"

namespace lumi {

// The seat sits this round out.
class SitOutAction : public HandAction {
    LUMI_RECORD(SitOutAction)

    std::string action() const override { return "SitOutAction"; }
};

}  // namespace lumi
