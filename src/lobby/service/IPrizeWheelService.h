#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// The daily prize wheel's request, one instance for the application: the lobby's wheel screen
// asks for the result when the lobby is built, the lobby HUD's tick whenever the wheel turns due.
class IPrizeWheelService {
public:
    virtual ~IPrizeWheelService() = default;
    // Asks the server to spin the wheel; a request still in flight is replaced.
    virtual void dailyPrizeWheelRequest() = 0;
    // Carries the PrizeWheelPendingReward of each successful answer.
    virtual BaseSignal& prizeWheelResponse() = 0;
};

}  // namespace lumi
