#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/record/Record.h"
#include "slots/dataModel/slots/ProgressiveTier.h"

namespace lumi {

class ProgressiveTierSpec;

// The progressive jackpots of one machine: one tier per entry, index 0 the top tier, in the
// order of the spec's tiers. The displayed value of a tier rises linearly from the tier spec's
// seed at `start` to its maximum at `max` and stands still from `reset` on.
class ProgressiveState : public Record {
    LUMI_RECORD(ProgressiveState)

    using Interpolator = double (*)(double ratio);
    // What the time ratio passes through: linear.
    static const Interpolator INTERPOLATOR;

    std::vector<std::shared_ptr<ProgressiveTier>> tiers;

    // The value of tier `index` at `timeMs` (ms since the Unix epoch), in chips, unrounded; 0
    // for an index outside the tiers. The time is held to start, then reset, then max. A tier
    // whose max is not after its start stands at the spec's maximum; one without a start or a
    // max at its seed; one without a reset never stops before its max. The value never leaves
    // the range from seed to maximum, whatever the times.
    double getValueOfTier(const ProgressiveTierSpec& spec, int32_t index, double timeMs) const;
};

}  // namespace lumi
