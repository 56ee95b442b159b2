#pragma once

#include "tables/dataModel/spec/Scenario.h"

namespace lumi {

// The common base of the scenarios of one hand or one run of hands. It is a scenario, and so
// a spec the store can build, with the id, version and counter of every scenario.
class HandScenario : public Scenario {
    LUMI_RECORD(HandScenario)
};

}  // namespace lumi
