#pragma once

#include <cstdint>
#include <optional>

#include "platform/value/Value.h"
#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// A featured machine of the static data with the day it starts and how long it lasts. The
// lobby takes its featured machine from the server's override or the settings instead; the
// class exists so that static data naming it maps.
class FeaturedGameSpec : public BaseSpec {
    LUMI_RECORD(FeaturedGameSpec)

    std::optional<Date> startDate;
    int32_t durationInDays = 3;
};

}  // namespace lumi
