#pragma once

#include <cstdint>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Carried for the scripts that name it; no engine acts on it.
class SEReelMatchAction : public SEAction {
    LUMI_RECORD(SEReelMatchAction)

    int32_t targetReel = 0;
    int32_t matchTo = 0;
};

}  // namespace lumi
