#pragma once

#include <optional>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

// The server's timing of one progressive tier: the moment it stood at its seed (`start`), the
// moment it reaches its maximum (`max`), the moment it resets and stops rising (`reset`), and
// the chips won on it (above 0: a win the counters show before anything else).
class ProgressiveTier : public Record {
    LUMI_RECORD(ProgressiveTier)

    double won = 0;
    std::optional<Date> start;
    std::optional<Date> max;
    std::optional<Date> reset;
};

}  // namespace lumi
