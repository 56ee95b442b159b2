#pragma once

#include <optional>

#include "core/controller/Counter.h"
#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// The base of the blackjack challenge scenarios: static-data specs that each describe a
// pattern of play, with the statistics counter of the scenario (none when the data has none).
// The store holds and builds them; nothing in the game measures play against them yet.
class Scenario : public BaseSpec {
    LUMI_RECORD(Scenario)

    std::optional<Counter> counter;
};

}  // namespace lumi
