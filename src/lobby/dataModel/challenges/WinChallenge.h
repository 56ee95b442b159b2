#pragma once

#include <string>

#include "server/dataModel/Challenge.h"

namespace lumi {

// Win so many times, or get so many wins of a level.
class WinChallenge : public Challenge {
    LUMI_RECORD(WinChallenge)

    // Empty: any win, else the name of a win level.
    std::string winLevel;

    std::string getIconName() const override;

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
