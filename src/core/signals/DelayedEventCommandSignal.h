#pragma once

#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"

namespace lumi {

// Carries a delayed event to the command bound to its name.
class DelayedEventCommandSignal : public BaseSignal {
public:
    DelayedEventCommandSignal() : BaseSignal(signal_types::record("IDelayedEvent")) {}
};

}  // namespace lumi
