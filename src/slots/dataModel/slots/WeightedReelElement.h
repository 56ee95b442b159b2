#pragma once

#include <limits>
#include <memory>

#include "core/record/Record.h"
#include "slots/dataModel/slots/ReelSetProvider.h"

namespace lumi {

// One weighted choice among reel-set providers; the client does not use the weight.
class WeightedReelElement : public Record {
    LUMI_RECORD(WeightedReelElement)

    double weight = std::numeric_limits<double>::quiet_NaN();
    // Of any kind, picked by the last segment of its "_type".
    std::shared_ptr<ReelSetProvider> element;
};

}  // namespace lumi
