#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "server/dataModel/action/ChipsActionData.h"
#include "tables/dataModel/action/HandAction.h"

namespace lumi {

// A hand event that also settles the seat's chip balance after it. It names no command of
// its own ("HandAction").
class ChipsAction : public HandAction, public ChipsActionData {
    LUMI_RECORD(ChipsAction)

    int32_t seat() const override { return HandAction::seat(); }
    double chips() const override { return chips_; }
    void setChips(double chips) { chips_ = chips; }

    // The hand's description, a blank, a dollar sign and the chips.
    std::string params() const override;

private:
    double chips_ = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace lumi
