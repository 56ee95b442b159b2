#pragma once

#include <string>
#include <vector>

#include "core/record/Record.h"

namespace lumi {

// One weighted strip: its symbol names in strip order and the server's weights, which the
// client does not use.
class WeightedReelStripDefinition : public Record {
    LUMI_RECORD(WeightedReelStripDefinition)

    std::vector<std::string> symbols;
    std::vector<double> weights;
};

}  // namespace lumi
