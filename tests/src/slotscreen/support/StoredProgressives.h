#pragma once

#include "platform/event/EventDispatcher.h"
#include "server/service/ISlotsService.h"

namespace lumi::testing {

// The progressive service of the flow's tests: it only keeps the states the flow stores.
class StoredProgressives : public ISlotsProgressiveService {
public:
    bool alreadyAsking() const override { return false; }
    EventDispatcher& dispatcher() override { return events; }
    States& states() override { return held; }
    void getCurrentStates(ServiceCallback, ServiceCallback) override {}
    void getCurrentStateOf(int32_t, int32_t, ServiceCallback, ServiceCallback) override {}
    EventDispatcher events;
    States held;
};

}  // namespace lumi::testing
