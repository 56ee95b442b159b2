#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// The frame rate stayed low; carries the rate.
class LowFPSSignal : public BaseSignal {
public:
    LowFPSSignal() : BaseSignal(ValueType::int32()) {}
};

}  // namespace lumi
