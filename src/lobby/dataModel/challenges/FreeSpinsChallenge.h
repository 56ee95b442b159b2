#pragma once

#include "server/dataModel/Challenge.h"

namespace lumi {

// Trigger so many free-spin or respin bonuses.
class FreeSpinsChallenge : public Challenge {
    LUMI_RECORD(FreeSpinsChallenge)

    std::string getIconName() const override;

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
