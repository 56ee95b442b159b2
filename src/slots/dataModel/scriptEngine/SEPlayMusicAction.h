#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Plays music from the screen's music list, stopping the other music first unless told not to.
class SEPlayMusicAction : public SEAction {
    LUMI_RECORD(SEPlayMusicAction)

    std::optional<std::string> when;
    std::optional<std::string> music;
    bool stopAllMusic = true;
    std::optional<std::string> suffix;
};

}  // namespace lumi
