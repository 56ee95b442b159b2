#pragma once

#include <cstdint>

#include "slots/dataModel/slots/SlotMachineState.h"

namespace lumi {

// A machine whose wins grow by a multiplier the server carries from spin to spin.
class VelmoriaMachineState : public SlotMachineState {
    LUMI_RECORD(VelmoriaMachineState)

    int32_t multiplier = 0;
};

}  // namespace lumi
