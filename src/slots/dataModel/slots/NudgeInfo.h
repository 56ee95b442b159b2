#pragma once

#include <cstdint>
#include <vector>

#include "slots/dataModel/slots/MachineExtraInfo.h"

namespace lumi {

// The nudge amount of each reel of one spin; carried with the answer.
class NudgeInfo : public MachineExtraInfo {
    LUMI_RECORD(NudgeInfo)

    std::vector<int32_t> nudges;
};

}  // namespace lumi
