#pragma once

#include "slots/dataModel/scriptEngine/SEEvent.h"

namespace lumi {

// Raised when the last reel has stopped (in each of the three lists of that moment); it
// applies whenever its `when` holds.
class SEAllReelsStoppedEvent : public SEEvent {
    LUMI_RECORD(SEAllReelsStoppedEvent)
};

}  // namespace lumi
