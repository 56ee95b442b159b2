#pragma once

#include <cstdint>
#include <string>

#include "tables/dataModel/action/ChipsAction.h"

namespace lumi {

// A bet placed on a hand; it names the hand without making it the acting one.
class BetAction : public ChipsAction {
    LUMI_RECORD(BetAction)

    int32_t betAmount = 0;

    std::string action() const override { return "BetAction"; }
    std::string params() const override;
    bool isBet() const override { return true; }
};

}  // namespace lumi
