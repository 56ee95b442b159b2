#pragma once

#include "lobby/dataModel/challenges/ChipsChallenge.h"

namespace lumi {

// Win so many chips from pick or wheel bonuses.
class ChipsPickBonusChallenge : public ChipsChallenge {
    LUMI_RECORD(ChipsPickBonusChallenge)

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
