#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Plays the screen animation of that name, its targets resolved by name.
class SEPlayScriptingAnimationAction : public SEAction {
    LUMI_RECORD(SEPlayScriptingAnimationAction)

    std::optional<std::string> when;
    std::optional<std::string> animation;
};

}  // namespace lumi
