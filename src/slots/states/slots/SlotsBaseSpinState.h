#pragma once

#include <functional>
#include <memory>
#include <string>

#include "slots/util/statemachine/VTGState.h"

namespace lumi {

class SlotsBetResponse;

// The spinning states, "bet_spin" and "free_spins_spin". The slot flow sets
// spinServiceCallFunction on entering the state (the paid spin for one, the free spin for the
// other) and its spin step calls the current state's function to send the request.
// spinResponse may hold the answer for the visit; leaving the state disposes it.
class SlotsBaseSpinState : public VTGState {
public:
    explicit SlotsBaseSpinState(std::string name) : VTGState(std::move(name)) {}

    std::function<void()> spinServiceCallFunction;
    std::shared_ptr<SlotsBetResponse> spinResponse;

protected:
    void clearLocalVars() override;
};

}  // namespace lumi
