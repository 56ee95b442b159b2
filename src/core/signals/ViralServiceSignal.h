#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// A result of the viral service.
class ViralServiceSignal : public BaseSignal {
public:
    ViralServiceSignal() : BaseSignal(ValueType::any()) {}
};

}  // namespace lumi
