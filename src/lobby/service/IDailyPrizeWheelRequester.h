#pragma once

namespace lumi {

// What the lobby HUD asks of the prize-wheel service: the daily wheel's request, sent once each
// time the wheel falls due. The lobby HUD runs without it (nothing is asked) until the
// service is bound under this interface.
class IDailyPrizeWheelRequester {
public:
    virtual ~IDailyPrizeWheelRequester() = default;
    virtual void dailyPrizeWheelRequest() = 0;
};

}  // namespace lumi
