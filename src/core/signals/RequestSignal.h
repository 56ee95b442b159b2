#pragma once

#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"

namespace lumi {

// The result of accepting a social request.
class RequestSignal : public BaseSignal {
public:
    RequestSignal() : BaseSignal(signal_types::record("AcceptRequestResult")) {}
};

}  // namespace lumi
