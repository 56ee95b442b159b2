#pragma once

#include <limits>

#include "slots/dataModel/slots/IPayout.h"

namespace lumi {

// A paytable entry that multiplies the spin's wins.
class MultiplierPayout : public IPayout {
    LUMI_RECORD(MultiplierPayout)

    double multiplier = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace lumi
