#pragma once

#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"

namespace lumi {

// Carries the record of one spin answer, once the whole answer has been taken in; heard by the
// slot machine screen and the games that spin through the slots service.
class BetableSlotsBetResponseSignal : public BaseSignal {
public:
    BetableSlotsBetResponseSignal() : BaseSignal(signal_types::record("SlotsBetResponse")) {}
};

}  // namespace lumi
