#pragma once

#include "core/record/Record.h"

namespace lumi {

// What one spin tells beyond its window about the reels (locked reels, mystery symbols,
// nudges, the window before the server changed it, reel matches); each kind derives from this.
class MachineExtraInfo : public Record {
    LUMI_RECORD(MachineExtraInfo)
};

}  // namespace lumi
