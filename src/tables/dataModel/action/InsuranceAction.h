#pragma once

#include <limits>
#include <optional>
#include <string>

#include "tables/dataModel/action/ChipsAction.h"

namespace lumi {

// Insurance bought on a hand (0 or less: declined), or even money taken.
class InsuranceAction : public ChipsAction {
    LUMI_RECORD(InsuranceAction)

    double insuranceAmount = std::numeric_limits<double>::quiet_NaN();
    bool evenMoney = false;
    bool onStrategy = false;
    std::optional<std::string> ogRewardSignedData;

    std::string action() const override { return "InsuranceAction"; }
    std::string params() const override;
};

}  // namespace lumi
