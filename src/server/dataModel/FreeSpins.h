#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "core/record/Record.h"

namespace lumi {

// The free spins of one slot machine: the wager they play, their pay lines, the spins left
// and the totals so far.
class FreeSpins : public Record {
    LUMI_RECORD(FreeSpins)

    double wager = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::vector<int32_t>> payLines;
    int32_t spins = 0;
    int32_t totalSpins = 0;
    double totalWinnings = 0;

    // The same values, with a pay-line list of its own.
    std::shared_ptr<FreeSpins> clone() const;
};

}  // namespace lumi
