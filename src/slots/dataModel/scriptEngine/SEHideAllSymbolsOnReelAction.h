#pragma once

#include <limits>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Fades out and removes the reel's visible symbols.
class SEHideAllSymbolsOnReelAction : public SEAction {
    LUMI_RECORD(SEHideAllSymbolsOnReelAction)

    double duration = std::numeric_limits<double>::quiet_NaN();  // seconds of the fade
};

}  // namespace lumi
