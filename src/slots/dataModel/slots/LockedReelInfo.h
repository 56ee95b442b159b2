#pragma once

#include <cstdint>
#include <vector>

#include "slots/dataModel/slots/MachineExtraInfo.h"

namespace lumi {

// The reels that stay locked during the next spin, by index; the screen hands the list of the
// previous answer to the reel engine when the next spin starts.
class LockedReelInfo : public MachineExtraInfo {
    LUMI_RECORD(LockedReelInfo)

    std::vector<int32_t> lockedNextSpin;
};

}  // namespace lumi
