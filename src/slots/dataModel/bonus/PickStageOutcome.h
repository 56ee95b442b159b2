#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "core/record/Record.h"
#include "slots/dataModel/bonus/PickGamePrize.h"

namespace lumi {

// One stage of a pick or wheel bonus game. The server has decided it: the n-th touch reveals
// the n-th entry of `picked`; `board` holds every prize in board order (a wheel's slices). A
// stage sent without picks has as many as an int holds; without its flags it reveals its
// board when the game leaves it and shows the unpicked prizes, but not the earlier stages.
class PickStageOutcome : public Record {
    LUMI_RECORD(PickStageOutcome)

    int32_t initialPicks = std::numeric_limits<int32_t>::max();
    bool revealOnTransition = true;
    bool revealAllPrevious = false;
    bool revealUnpicked = true;
    std::vector<std::shared_ptr<PickGamePrize>> unpicked;
    std::vector<std::shared_ptr<PickGamePrize>> picked;
    std::vector<std::shared_ptr<PickGamePrize>> board;
};

}  // namespace lumi
