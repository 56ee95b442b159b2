#pragma once

#include "server/dataModel/Challenge.h"

namespace lumi {

// Buy chips so many times; its icon is the chip, also when bound to a machine.
class PurchaseChallenge : public Challenge {
    LUMI_RECORD(PurchaseChallenge)

    std::string getIconName() const override;
    std::string getActionType() const override;

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
