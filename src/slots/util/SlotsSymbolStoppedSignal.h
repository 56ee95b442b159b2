#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// A symbol object has landed: (display object). Mapped for the slot screen; the reel engine
// does not send it.
class SlotsSymbolStoppedSignal : public BaseSignal {
public:
    SlotsSymbolStoppedSignal();
};

}  // namespace lumi
