#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/event/EventDispatcher.h"
#include "platform/value/Value.h"
#include "server/service/BaseService.h"
#include "server/service/ISlotsService.h"

namespace lumi {

// The progressive jackpots' service: asks "slots/progressives" for the states of every
// machine, or of one, and keeps them by machine spec id for the whole run. One request at a
// time: a request while one is in flight is refused at once. An "OK" answer stores its states
// (machines it does not name keep theirs), hands the whole map to the success function on
// the next frame and raises "change" with it; "FAIL" runs the failure function; any other
// status is logged as an error and neither runs. The map is handed on as a dictionary from
// machine id (an int) to state, made when the answer is handled.
class SlotsProgressiveService : public BaseService, public ISlotsProgressiveService {
public:
    static constexpr std::string_view REQUEST_PROGRESSIVES = "slots/progressives";

    explicit SlotsProgressiveService(ServiceDependencies dependencies);

    bool alreadyAsking() const override { return isProcessing(); }
    EventDispatcher& dispatcher() override { return *dispatcher_; }
    States& states() override { return states_; }
    void getCurrentStates(ServiceCallback success = {}, ServiceCallback failure = {}) override;
    void getCurrentStateOf(int32_t specId, int32_t resetTier, ServiceCallback success = {},
                           ServiceCallback failure = {}) override;

    // The states as one value: a dictionary from machine id to state record.
    Value statesValue() const;

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    void ask(Value fields, ServiceCallback success, ServiceCallback failure);
    void storeStates(const Value& states);
    void storeState(const Value& key, const Value& state);

    std::shared_ptr<EventDispatcher> dispatcher_ = std::make_shared<EventDispatcher>();
    States states_;
};

}  // namespace lumi
