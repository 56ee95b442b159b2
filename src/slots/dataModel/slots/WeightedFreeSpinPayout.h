#pragma once

#include <cstdint>
#include <vector>

#include "slots/dataModel/slots/IPayout.h"

namespace lumi {

// A paytable entry that awards one of several free-spin counts, each with its weight.
class WeightedFreeSpinPayout : public IPayout {
    LUMI_RECORD(WeightedFreeSpinPayout)

    std::vector<int32_t> spins;
    std::vector<int32_t> weights;
};

}  // namespace lumi
