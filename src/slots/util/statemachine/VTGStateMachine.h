#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/statemachine/StateMachine.h"
#include "slots/util/statemachine/VTGState.h"

namespace lumi {

// The slot flow's state machine: the platform's machine, whose states are VTGStates, with
// lookups typed for them. Transitions go through controller()->action() and cancel().
class VTGStateMachine : public StateMachine {
public:
    using StateMachine::StateMachine;

    // The state of that name, or null when the machine has none (or it is no VTGState).
    std::shared_ptr<VTGState> getState(std::string_view name) const;
    // Calls fn once with every VTGState of the machine.
    void forAllStates(const std::function<void(VTGState&)>& fn) const;
};

}  // namespace lumi
