#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/record/Record.h"
#include "slots/dataModel/slots/SlotsOutcome.h"

namespace lumi {

// One nudge step of a spin: how far each reel moves from its stop (signed strip positions,
// one per reel; 0 leaves it) and the outcomes after the step.
class NudgeOutcome : public Record {
    LUMI_RECORD(NudgeOutcome)

    std::vector<int32_t> nudges;
    std::vector<std::shared_ptr<SlotsOutcome>> outcomes;

    // The step's own win: payout x the outcome's multiplier over its outcomes that are not a
    // progressive jackpot, without the answer's multiplier. Computed on the first read; later
    // changes to the outcomes are not reflected.
    double payout() const;

private:
    mutable std::optional<double> payout_;
};

}  // namespace lumi
