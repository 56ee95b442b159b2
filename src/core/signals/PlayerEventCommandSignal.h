#pragma once

#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"

namespace lumi {

// Carries a player event to the command bound to its type.
class PlayerEventCommandSignal : public BaseSignal {
public:
    PlayerEventCommandSignal() : BaseSignal(signal_types::record("PlayerEvent")) {}
};

}  // namespace lumi
