#pragma once

#include "server/dataModel/Challenge.h"

namespace lumi {

// Trigger so many of a machine's mystery events.
class MysteryEventChallenge : public Challenge {
    LUMI_RECORD(MysteryEventChallenge)

    std::string getIconName() const override;

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
