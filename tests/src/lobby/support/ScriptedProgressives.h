#pragma once

// A progressive service holding scripted states: each request is written down as
// "specId/resetTier" and sends nothing; `asking` stands for a request in flight.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event/EventDispatcher.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/slots/ProgressiveState.h"
#include "slots/dataModel/slots/ProgressiveTier.h"

namespace lumi::testing {

class ScriptedProgressives : public ISlotsProgressiveService {
public:
    bool alreadyAsking() const override { return asking; }
    EventDispatcher& dispatcher() override { return dispatcher_; }
    States& states() override { return states_; }
    void getCurrentStates(ServiceCallback, ServiceCallback) override { requests.push_back("all"); }
    void getCurrentStateOf(int32_t specId, int32_t resetTier, ServiceCallback, ServiceCallback) override {
        // Refused in flight, as the real service does.
        if (asking) return;
        requests.push_back(std::to_string(specId) + "/" + std::to_string(resetTier));
    }

    // A one-tier state for the machine; times in ms.
    static std::shared_ptr<ProgressiveTier> tier(std::optional<double> start, std::optional<double> max,
                                                 std::optional<double> reset, double won = 0) {
        auto t = std::make_shared<ProgressiveTier>();
        if (start) t->start = Date{*start};
        if (max) t->max = Date{*max};
        if (reset) t->reset = Date{*reset};
        t->won = won;
        return t;
    }
    void put(int32_t specId, std::vector<std::shared_ptr<ProgressiveTier>> tiers) {
        auto state = std::make_shared<ProgressiveState>();
        state->tiers = std::move(tiers);
        states_[specId] = state;
    }

    bool asking = false;
    std::vector<std::string> requests;

private:
    EventDispatcher dispatcher_;
    States states_;
};

}  // namespace lumi::testing
