#pragma once

#include <cstdint>

#include "tables/dataModel/spec/HandScenario.h"

namespace lumi {

// The challenge scenario of a hand of running ranks.
class StraightScenario : public HandScenario {
    LUMI_RECORD(StraightScenario)

    int32_t cardCount = 0;
    bool orGreater = false;
    bool needWinner = false;
};

}  // namespace lumi
