#pragma once

#include <memory>
#include <string_view>

#include "lobby/service/IPrizeWheelService.h"
#include "server/service/BaseService.h"

namespace lumi {

// Posts "common/dailyPrizeWheel" with no fields of its own and no queue. "OK" is mapped to a
// PrizeWheelPendingReward and dispatched on prizeWheelResponse at once, inside the answer's
// handling. Any other status ("UNCHANGED" too: the wheel was not due after all) dispatches
// nothing, asks for a full player-data refresh and reports "Prize Wheel Error" with the request
// and the answer's message; so does an "OK" whose reward cannot be read.
class PrizeWheelService : public BaseService, public IPrizeWheelService {
public:
    static constexpr std::string_view REQUEST_DAILY_PRIZE_WHEEL = "common/dailyPrizeWheel";
    static constexpr const char* ERROR_NAME = "Prize Wheel Error";

    // `playerDataCommand` is "PlayerDataCommandSignal"; none: no refresh is asked for.
    PrizeWheelService(ServiceDependencies dependencies, std::shared_ptr<BaseSignal> playerDataCommand);

    void dailyPrizeWheelRequest() override;
    BaseSignal& prizeWheelResponse() override { return *response_; }

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    void refused(const Value& decoded, const std::string& reason);

    std::shared_ptr<BaseSignal> playerDataCommand_;
    std::shared_ptr<BaseSignal> response_;
};

}  // namespace lumi
