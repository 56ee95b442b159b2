#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Stops the music track of that name (all music for an empty name).
class SEStopMusicAction : public SEAction {
    LUMI_RECORD(SEStopMusicAction)

    std::optional<std::string> when;
    std::optional<std::string> music;
    std::optional<std::string> suffix;
};

}  // namespace lumi
