/*
 * Action data with two optional texts, also the base of SEAnimateVisibleSymbolByNameAction, which
 * inherits both.
 */
#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Animates the cell's symbol.
class SEAnimateSymbolAction : public SEAction {
    LUMI_RECORD(SEAnimateSymbolAction)

    std::optional<std::string> animation;
    std::optional<std::string> skin;
};

}  // namespace lumi
