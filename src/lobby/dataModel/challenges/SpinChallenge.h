#pragma once

#include "server/dataModel/Challenge.h"

namespace lumi {

// Spin so many times, or only at the maximum bet.
class SpinChallenge : public Challenge {
    LUMI_RECORD(SpinChallenge)

    // Only spins at the maximum bet count.
    bool maxBetOnly = false;

    std::string getIconName() const override;

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
