#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Plays an animation on the cell's symbol image, or the screen's animation of that name.
class SEPlayAnimationAction : public SEAction {
    LUMI_RECORD(SEPlayAnimationAction)

    std::optional<std::string> when;
    std::optional<std::string> animation;
    std::optional<std::string> suffix;
    std::optional<std::string> skin;
    bool loop = false;
};

}  // namespace lumi
