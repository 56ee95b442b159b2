#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// A reel begins or ends anticipating: (show, reel index, won), then optionally the list of
// anticipation symbols and reset (true only when the anticipation is cleared at the end of a
// spin). Constructor arguments are ignored: the payload is the class's own.
class SlotsAnticipationSignal : public BaseSignal {
public:
    SlotsAnticipationSignal();
};

}  // namespace lumi
