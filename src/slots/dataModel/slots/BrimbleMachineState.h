#pragma once

#include <vector>

#include "slots/dataModel/slots/SlotMachineState.h"

namespace lumi {

// The prize board of the charge-meter game: prize tile i shows entry i of prizeMultipliers ×
// the line bet × the current multiplier; when the tiles are reset, a tile whose multiplier is
// at least bigPrizeMultiplierThreshold shows as a big prize. A state sent without a board
// keeps the standard one.
class BrimbleMachineState : public SlotMachineState {
    LUMI_RECORD(BrimbleMachineState)

    double bigPrizeMultiplierThreshold = 100;
    std::vector<double> prizeMultipliers{4, 5, 0.4, 1.4, 0.8, 25, 1.2, 40, 50, 1.6,
                                         10, 1, 3, 8, 2, 0.2, 0.6, 6, 500, 100};
};

}  // namespace lumi
