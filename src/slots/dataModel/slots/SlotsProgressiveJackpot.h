#pragma once

#include <cstdint>

#include "slots/dataModel/slots/SlotsWin.h"

namespace lumi {

// A progressive jackpot won: `tierIndex` is the tier, 0 the top one; -1 names no tier, and
// the screens skip such an outcome when they mark tiers as won.
class SlotsProgressiveJackpot : public SlotsWin {
    LUMI_RECORD(SlotsProgressiveJackpot)

    static constexpr int32_t NO_TIER = -1;

    int32_t tierIndex = 0;
};

}  // namespace lumi
