#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Plays a sound; the evaluated suffix, when given, is appended to the name.
class SEPlaySoundAction : public SEAction {
    LUMI_RECORD(SEPlaySoundAction)

    std::optional<std::string> when;
    std::optional<std::string> sound;
    std::optional<std::string> suffix;
};

}  // namespace lumi
