#pragma once

#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"

namespace lumi {

// A game request that the social network reports as sent (or failed): one RequestSentInfo.
class ViralServiceRequestSentSignal : public BaseSignal {
public:
    ViralServiceRequestSentSignal() : BaseSignal(signal_types::record("RequestSentInfo")) {}
};

}  // namespace lumi
