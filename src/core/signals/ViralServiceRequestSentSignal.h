#pragma once

#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"

namespace lumi {

// The viral service sent a social request.
class ViralServiceRequestSentSignal : public BaseSignal {
public:
    ViralServiceRequestSentSignal() : BaseSignal(signal_types::record("ViralRequestResult")) {}
};

}  // namespace lumi
