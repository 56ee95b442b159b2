#pragma once

#include <limits>
#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Places a layout style at the cell and animates it.
class SEInstantiateStyleAction : public SEAction {
    LUMI_RECORD(SEInstantiateStyleAction)

    std::optional<std::string> style;
    std::optional<std::string> animation;
    std::optional<std::string> skin;
    double fadeInDuration = std::numeric_limits<double>::quiet_NaN();  // NaN: no fade
    std::optional<std::string> parent;
};

}  // namespace lumi
