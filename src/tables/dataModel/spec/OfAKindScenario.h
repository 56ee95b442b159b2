#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tables/dataModel/spec/HandScenario.h"

namespace lumi {

// The challenge scenario of several cards of one rank in a hand.
class OfAKindScenario : public HandScenario {
    LUMI_RECORD(OfAKindScenario)

    int32_t numOfAKind = 0;
    bool matchRankRequired = false;
    std::optional<std::string> kindRankString;
    bool isMaxCity = false;
    int32_t numFriends = 0;
    bool needWinner = false;
};

}  // namespace lumi
