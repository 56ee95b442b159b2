#pragma once

#include <limits>
#include <optional>
#include <string>

#include "tables/dataModel/action/ChipsAction.h"

namespace lumi {

// A hand's blackjack and what it paid.
class BlackjackAction : public ChipsAction {
    LUMI_RECORD(BlackjackAction)

    double winAmount = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::string> ogRewardSignedData;

    std::string action() const override { return "BlackjackAction"; }
    std::string params() const override;
};

}  // namespace lumi
