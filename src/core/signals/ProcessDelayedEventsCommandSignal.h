#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// Releases the delayed events whose moment the flags name.
class ProcessDelayedEventsCommandSignal : public BaseSignal {
public:
    ProcessDelayedEventsCommandSignal() : BaseSignal(ValueType::uint32()) {}
};

}  // namespace lumi
