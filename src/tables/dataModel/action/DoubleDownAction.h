#pragma once

#include <cstdint>
#include <string>

#include "tables/dataModel/action/ChipsAction.h"

namespace lumi {

// A hand doubled down, with its bet after doubling.
class DoubleDownAction : public ChipsAction {
    LUMI_RECORD(DoubleDownAction)

    int32_t newBet = 0;
    bool onStrategy = false;

    std::string action() const override { return "DoubleDownAction"; }
    std::string params() const override;
};

}  // namespace lumi
