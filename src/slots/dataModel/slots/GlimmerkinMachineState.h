#pragma once

#include "slots/dataModel/slots/SlotMachineState.h"
#include "slots/dataModel/slots/StickyWildCells.h"

namespace lumi {

// The sticky wilds of a machine with a 5 × 4 window: which cells hold a wild that stays for
// the next spins.
class GlimmerkinMachineState : public SlotMachineState {
    LUMI_RECORD(GlimmerkinMachineState)

    StickyWildCells<5, 4> stickyWilds;
};

}  // namespace lumi
