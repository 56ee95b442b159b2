#pragma once

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Releases the hold on the reels.
class SELetReelsStopAction : public SEAction {
    LUMI_RECORD(SELetReelsStopAction)
};

}  // namespace lumi
