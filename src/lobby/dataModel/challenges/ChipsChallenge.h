#pragma once

#include "server/dataModel/Challenge.h"

namespace lumi {

// Win so many chips.
class ChipsChallenge : public Challenge {
    LUMI_RECORD(ChipsChallenge)

    std::string getIconName() const override;

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
