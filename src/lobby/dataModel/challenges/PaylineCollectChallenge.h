#pragma once

#include "lobby/dataModel/challenges/CollectChallenge.h"

namespace lumi {

// Collect symbols on winning paylines.
class PaylineCollectChallenge : public CollectChallenge {
    LUMI_RECORD(PaylineCollectChallenge)

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
