#pragma once

#include "lobby/dataModel/challenges/ChipsChallenge.h"

namespace lumi {

// Win so many chips from free-spin or respin bonuses.
class ChipsFreeSpinsChallenge : public ChipsChallenge {
    LUMI_RECORD(ChipsFreeSpinsChallenge)

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
