#pragma once

#include <string>

#include "server/dataModel/Challenge.h"

namespace lumi {

// Collect so many of a machine's symbols; for any machine the text stays empty.
class CollectChallenge : public Challenge {
    LUMI_RECORD(CollectChallenge)

    // The name of the reel symbol to collect.
    std::string symbolName;

    std::string getIconName() const override;

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
