#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tables/dataModel/spec/HandScenario.h"

namespace lumi {

// The challenge scenario of a hand of one suit.
class FlushScenario : public HandScenario {
    LUMI_RECORD(FlushScenario)

    bool maxCityRequired = false;
    int32_t numCards = 0;
    bool orGreater = false;
    std::optional<std::string> flushSuit;
};

}  // namespace lumi
