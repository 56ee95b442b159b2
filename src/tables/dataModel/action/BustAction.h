#pragma once

#include <string>

#include "tables/dataModel/action/HandAction.h"

namespace lumi {

// A hand went over 21.
class BustAction : public HandAction {
    LUMI_RECORD(BustAction)

    std::string action() const override { return "BustAction"; }
};

}  // namespace lumi
