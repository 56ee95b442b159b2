#pragma once

#include <cstdint>

#include "tables/dataModel/spec/HandScenario.h"

namespace lumi {

// The challenge scenario of a run of losses.
class LossesInARowScenario : public HandScenario {
    LUMI_RECORD(LossesInARowScenario)

    bool maxCityRequired = false;
    int32_t numLosses = 0;
};

}  // namespace lumi
