#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Puts a symbol of that name into the cell.
class SEInstantiateSymbolAction : public SEAction {
    LUMI_RECORD(SEInstantiateSymbolAction)

    std::optional<std::string> symbol;
    double fadeDuration = 0;
};

}  // namespace lumi
