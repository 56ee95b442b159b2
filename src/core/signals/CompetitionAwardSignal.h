#pragma once

#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"

namespace lumi {

// Shows a competition award; the pop-up queue hands the done callback along as a second value.
class CompetitionAwardSignal : public BaseSignal {
public:
    CompetitionAwardSignal() : BaseSignal(signal_types::record("CompetitionPendingReward")) {}
};

}  // namespace lumi
