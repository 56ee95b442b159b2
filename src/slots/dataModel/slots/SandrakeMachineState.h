#pragma once

#include <cstdint>

#include "slots/dataModel/slots/SlotMachineState.h"

namespace lumi {

// A collecting machine: what the player has collected so far and the top prize of the collection.
class SandrakeMachineState : public SlotMachineState {
    LUMI_RECORD(SandrakeMachineState)

    int32_t totalCollected = 0;
    int32_t collectTopPrize = 0;
};

}  // namespace lumi
