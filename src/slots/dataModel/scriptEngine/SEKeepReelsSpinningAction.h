#pragma once

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Holds the reels spinning until a release.
class SEKeepReelsSpinningAction : public SEAction {
    LUMI_RECORD(SEKeepReelsSpinningAction)
};

}  // namespace lumi
