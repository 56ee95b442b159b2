#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Replaces the visible symbols of one name by another.
class SEReplaceVisibleSymbolAction : public SEAction {
    LUMI_RECORD(SEReplaceVisibleSymbolAction)

    std::optional<std::string> symbol;
    std::optional<std::string> replacement;
};

}  // namespace lumi
