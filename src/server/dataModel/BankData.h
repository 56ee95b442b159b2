#pragma once

#include <cstdint>
#include <limits>

#include "core/record/Record.h"

namespace lumi {

// The chip bank: the chips saved up, the most it holds, how often it was bought and its
// store product.
class BankData : public Record {
    LUMI_RECORD(BankData)

    double chips = std::numeric_limits<double>::quiet_NaN();
    double maxChips = std::numeric_limits<double>::quiet_NaN();
    uint32_t timesBought = 0;
    uint32_t productID = 0;
};

}  // namespace lumi
