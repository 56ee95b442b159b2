#pragma once

#include <cstdint>

#include "tables/dataModel/spec/HandScenario.h"

namespace lumi {

// The challenge scenario of a double down from a given starting total.
class DoubleDownScenario : public HandScenario {
    LUMI_RECORD(DoubleDownScenario)

    int32_t initialHandValue = 0;
    bool isMaxCity = false;
    int32_t numFriends = 0;
    bool needWinner = false;
};

}  // namespace lumi
