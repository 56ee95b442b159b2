#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Pauses all playing music.
class SEPauseMusicAction : public SEAction {
    LUMI_RECORD(SEPauseMusicAction)

    std::optional<std::string> when;
    std::optional<std::string> suffix;
};

}  // namespace lumi
