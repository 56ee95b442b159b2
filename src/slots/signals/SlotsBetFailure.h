#pragma once

#include "core/signals/BaseSignal.h"
#include "platform/signal/ValueType.h"

namespace lumi {

// Carries the text of a spin or poll that failed; heard by the slot flow while it waits for a
// paid spin and by the games that spin through the slots service.
class SlotsBetFailure : public BaseSignal {
public:
    SlotsBetFailure() : BaseSignal(ValueType::string()) {}
};

}  // namespace lumi
