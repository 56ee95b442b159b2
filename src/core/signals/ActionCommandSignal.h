#pragma once

#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"

namespace lumi {

// Carries one game action to the command bound to the action's name; one instance per name.
class ActionCommandSignal : public BaseSignal {
public:
    ActionCommandSignal() : BaseSignal(signal_types::record("ActionData")) {}
};

}  // namespace lumi
