#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/statemachine/SignalState.h"

namespace lumi {

// The states of one machine and the name of the current one: what a StateMachine shares with
// its TransitionController. The machine owns it; the controller holds it weakly and checks
// `destroyed` after every phase, so a machine destroyed by one of its own listeners ends the
// transition at once.
struct MachineStates {
    std::vector<std::shared_ptr<SignalState>> states;  // in the order added
    std::string current;                               // empty while the machine stands nowhere
    bool destroyed = false;

    std::shared_ptr<SignalState> find(std::string_view name) const {
        auto it = std::find_if(states.begin(), states.end(),
                               [&](const std::shared_ptr<SignalState>& s) { return s->name() == name; });
        return it == states.end() ? nullptr : *it;
    }
};

}  // namespace lumi
