#pragma once

#include <limits>
#include <vector>

#include "slots/dataModel/slots/IPayout.h"

namespace lumi {

// A paytable entry that pays an amount of chips.
class MoneyPayout : public IPayout {
    LUMI_RECORD(MoneyPayout)

    double amount = std::numeric_limits<double>::quiet_NaN();

    bool hasMoneyPayout() const override { return true; }
    std::vector<double> getMoneyPayouts() const override { return {amount}; }
};

}  // namespace lumi
