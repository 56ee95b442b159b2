#pragma once

#include <limits>

#include "core/record/Record.h"

namespace lumi {

// One progressive jackpot tier of a slot machine, in chips: its value when the tier starts
// (`seed`) and when it reaches its maximum time (`max`).
class ProgressiveTierSpec : public Record {
    LUMI_RECORD(ProgressiveTierSpec)

    double seed = std::numeric_limits<double>::quiet_NaN();
    double max = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace lumi
