#pragma once

#include <string>
#include <vector>

#include "slots/dataModel/scriptEngine/SEAnimateSymbolAction.h"

namespace lumi {

// Animates the visible symbols of those names on the reel (on every reel for reel -1).
class SEAnimateVisibleSymbolByNameAction : public SEAnimateSymbolAction {
    LUMI_RECORD(SEAnimateVisibleSymbolByNameAction)

    std::vector<std::string> symbol;
};

}  // namespace lumi
