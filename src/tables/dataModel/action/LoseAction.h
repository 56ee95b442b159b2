#pragma once

#include <string>

#include "tables/dataModel/action/HandAction.h"

namespace lumi {

// A hand lost.
class LoseAction : public HandAction {
    LUMI_RECORD(LoseAction)

    std::string action() const override { return "LoseAction"; }
};

}  // namespace lumi
