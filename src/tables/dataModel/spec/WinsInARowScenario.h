#pragma once

#include <cstdint>

#include "tables/dataModel/spec/HandScenario.h"

namespace lumi {

// The challenge scenario of a run of wins.
class WinsInARowScenario : public HandScenario {
    LUMI_RECORD(WinsInARowScenario)

    bool maxCityRequired = false;
    int32_t numWins = 0;
};

}  // namespace lumi
