#pragma once

#include "lobby/dataModel/challenges/ChipsChallenge.h"

namespace lumi {

// Win so many chips from a machine's mystery events.
class ChipsMysteryEventChallenge : public ChipsChallenge {
    LUMI_RECORD(ChipsMysteryEventChallenge)

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
