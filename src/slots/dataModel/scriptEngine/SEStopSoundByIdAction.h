#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Stops the playing sound of that id.
class SEStopSoundByIdAction : public SEAction {
    LUMI_RECORD(SEStopSoundByIdAction)

    std::optional<std::string> when;
    std::optional<std::string> sound;
    std::optional<std::string> suffix;
};

}  // namespace lumi
