#pragma once

#include <cstdint>
#include <vector>

#include "slots/dataModel/slots/SlotsWin.h"

namespace lumi {

// A win counted by columns; its own fields are carried, not read.
class SlotsColumnCountWin : public SlotsWin {
    LUMI_RECORD(SlotsColumnCountWin)

    std::vector<std::vector<int32_t>> offsets;
    int32_t count = 0;
    int32_t outcomeMultiplier = 0;
};

}  // namespace lumi
