#pragma once

#include "slots/dataModel/scriptEngine/SESymbolHitEvent.h"

namespace lumi {

// Raised for every visible cell of a reel that has just stopped; the filters are those of the
// symbol-hit event.
class SESymbolStoppedEvent : public SESymbolHitEvent {
    LUMI_RECORD(SESymbolStoppedEvent)
};

}  // namespace lumi
