#pragma once

#include "core/record/Record.h"

namespace lumi {

// The persistent state of one machine's game, as the server keeps it between spins. Each
// machine with a state of its own names a kind derived from this one.
class SlotMachineState : public Record {
    LUMI_RECORD(SlotMachineState)
};

}  // namespace lumi
