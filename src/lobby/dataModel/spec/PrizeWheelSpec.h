#pragma once

#include <limits>

#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// The daily prize wheel's scalars in the static data (id 1). The server computes every prize
// from them; the client only looks the spec up.
class PrizeWheelSpec : public BaseSpec {
    LUMI_RECORD(PrizeWheelSpec)

    double levelScalar = std::numeric_limits<double>::quiet_NaN();
    double daysScalar = std::numeric_limits<double>::quiet_NaN();
    double friendsScalar = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace lumi
