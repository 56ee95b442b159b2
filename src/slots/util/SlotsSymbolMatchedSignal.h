#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// A symbol object took part in a match: (symbol object). The reel engine holds it.
class SlotsSymbolMatchedSignal : public BaseSignal {
public:
    SlotsSymbolMatchedSignal();
};

}  // namespace lumi
