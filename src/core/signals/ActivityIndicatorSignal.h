#pragma once

#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"

namespace lumi {

// Shows (true) or hides the native activity indicator at a position.
class ActivityIndicatorSignal : public BaseSignal {
public:
    ActivityIndicatorSignal() : BaseSignal(ValueType::boolean(), signal_types::point()) {}
};

}  // namespace lumi
