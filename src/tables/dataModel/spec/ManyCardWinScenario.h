#pragma once

#include <cstdint>

#include "tables/dataModel/spec/HandScenario.h"

namespace lumi {

// The challenge scenario of a win with many cards.
class ManyCardWinScenario : public HandScenario {
    LUMI_RECORD(ManyCardWinScenario)

    int32_t cardCount = 0;
    bool orGreater = false;
};

}  // namespace lumi
