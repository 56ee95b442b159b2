#pragma once

#include "server/dataModel/Challenge.h"

namespace lumi {

// Trigger so many pick or wheel bonuses.
class PickBonusChallenge : public Challenge {
    LUMI_RECORD(PickBonusChallenge)

    std::string getIconName() const override;

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
