#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Resumes the paused music.
class SEUnpauseMusicAction : public SEAction {
    LUMI_RECORD(SEUnpauseMusicAction)

    std::optional<std::string> when;
    std::optional<std::string> suffix;
};

}  // namespace lumi
