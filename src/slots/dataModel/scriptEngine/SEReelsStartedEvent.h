#pragma once

#include "slots/dataModel/scriptEngine/SEEvent.h"

namespace lumi {

// Raised when the reels start; it applies whenever its `when` holds.
class SEReelsStartedEvent : public SEEvent {
    LUMI_RECORD(SEReelsStartedEvent)
};

}  // namespace lumi
