#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/record/Record.h"

namespace lumi {

// The free spins of one slot machine: the wager they play, their pay lines, the spins left
// and the totals so far. The pay lines are those of the awarding spin's outcomes, in order,
// with none for an outcome off a payline; none at all until a spin awards free spins.
class FreeSpins : public Record {
    LUMI_RECORD(FreeSpins)

    using PayLines = std::vector<std::optional<std::vector<int32_t>>>;

    double wager = std::numeric_limits<double>::quiet_NaN();
    std::optional<PayLines> payLines;
    int32_t spins = 0;
    int32_t totalSpins = 0;
    double totalWinnings = 0;

    // The same values, with a pay-line list of its own (none stays none).
    std::shared_ptr<FreeSpins> clone() const;
};

}  // namespace lumi
