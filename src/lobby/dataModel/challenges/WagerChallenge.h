#pragma once

#include "server/dataModel/Challenge.h"

namespace lumi {

// Bet so many chips.
class WagerChallenge : public Challenge {
    LUMI_RECORD(WagerChallenge)

    std::string getIconName() const override;

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
