#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Stops every sound of the collection of that name.
class SEStopSoundCollectionAction : public SEAction {
    LUMI_RECORD(SEStopSoundCollectionAction)

    std::optional<std::string> when;
    std::optional<std::string> sound;
    std::optional<std::string> suffix;
};

}  // namespace lumi
