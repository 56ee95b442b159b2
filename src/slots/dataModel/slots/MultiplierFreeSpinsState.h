#pragma once

#include <cstdint>

#include "slots/dataModel/slots/SlotMachineState.h"

namespace lumi {

// The multiplier of a machine's free spins; a state the server sends without one plays at 1.
class MultiplierFreeSpinsState : public SlotMachineState {
    LUMI_RECORD(MultiplierFreeSpinsState)

    int32_t multiplier = 1;
};

}  // namespace lumi
