#pragma once

#include <limits>

#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// The hourly free chips (id 1): the interval in minutes.
class FreeChipSpec : public BaseSpec {
    LUMI_RECORD(FreeChipSpec)

    double chipDripMinutes = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace lumi
