/*
 * Narrows the platform machine's lookups to VTGState by dynamic cast, so a state of another class
 * reads as null or is skipped.
 */
#include "slots/util/statemachine/VTGStateMachine.h"

namespace lumi {

std::shared_ptr<VTGState> VTGStateMachine::getState(std::string_view name) const {
    return std::dynamic_pointer_cast<VTGState>(findState(name));
}

void VTGStateMachine::forAllStates(const std::function<void(VTGState&)>& fn) const {
    forEachState([&](const std::shared_ptr<SignalState>& state) {
        if (auto vtg = std::dynamic_pointer_cast<VTGState>(state)) fn(*vtg);
    });
}

}  // namespace lumi
