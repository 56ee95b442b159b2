#pragma once

#include "slots/dataModel/slots/SlotMachineState.h"
#include "slots/dataModel/slots/StickyWildCells.h"

namespace lumi {

// The sticky wilds of a machine with a 5 × 3 window: which cells hold a wild that stays for
// the next spins.
class QuillfenMachineState : public SlotMachineState {
    LUMI_RECORD(QuillfenMachineState)

    StickyWildCells<5, 3> stickyWilds;
};

}  // namespace lumi
