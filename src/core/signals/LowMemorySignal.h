#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// The device reported low memory; carries the amount as text.
class LowMemorySignal : public BaseSignal {
public:
    LowMemorySignal() : BaseSignal(ValueType::string()) {}
};

}  // namespace lumi
