/*
 * Declares the tip record, whose amount starts as NaN so that an unset tip can be told from a tip
 * of zero.
 */
#pragma once

#include <limits>
#include <optional>
#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// A player tipped the dealer.
class TipDealerAction : public ActionData {
    LUMI_RECORD(TipDealerAction)

    double tipAmount = std::numeric_limits<double>::quiet_NaN();
    // Without a value when no id was set, which is not the same as an empty id.
    std::optional<std::string> userId;

    std::string action() const override { return "TipDealerAction"; }
    std::string params() const override;
};

}  // namespace lumi
