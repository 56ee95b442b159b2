#pragma once

#include <optional>
#include <string>
#include <vector>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Puts the next stage symbol of the cell's staged wild into the cell; `stages` names the symbol
// of each stage in order.
class SEWildExpandAction : public SEAction {
    LUMI_RECORD(SEWildExpandAction)

    std::optional<std::string> animation;
    std::vector<std::string> stages;
    double fadeOutDuration = 0;
    double fadeInDuration = 0;
};

}  // namespace lumi
