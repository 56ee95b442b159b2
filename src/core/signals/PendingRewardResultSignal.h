#pragma once

#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"

namespace lumi {

// The result of accepting pending rewards.
class PendingRewardResultSignal : public BaseSignal {
public:
    PendingRewardResultSignal() : BaseSignal(signal_types::record("AcceptPendingRewardResult")) {}
};

}  // namespace lumi
