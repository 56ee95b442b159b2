/*
 * Holds the states and the current name in a MachineStates block shared with the controller, so
 * both see the same changes. Refused additions and initial states are noted in the logger.
 * Destroying marks and empties the block before it tells the controller and then the states.
 */
#include "platform/statemachine/StateMachine.h"

#include <utility>
#include <vector>

#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"

namespace lumi {

StateMachine::StateMachine(std::shared_ptr<TransitionController> controller, std::shared_ptr<StateMachineLogger> logger)
    : controller_(std::move(controller)), logger_(std::move(logger)), states_(std::make_shared<MachineStates>()) {
    if (!controller_) throw Error("A state machine needs a transition controller", 0, "ArgumentError");
    // Checked before attach, so a controller in use is not given this machine's states when the
    // constructor throws.
    if (controller_->servesLiveMachine()) {
        throw Error("The transition controller already serves another state machine", 0, "ArgumentError");
    }
    controller_->attach(states_);
}

StateMachine::~StateMachine() { StateMachine::destroy(); }

bool StateMachine::addState(std::shared_ptr<SignalState> state) {
    if (states_->destroyed) {
        note("State refused: the machine is destroyed");
        return false;
    }
    if (!state || state->name().empty()) {
        note("State refused: a state needs a name");
        return false;
    }
    if (hasState(state->name())) {
        note("State \"" + state->name() + "\" refused: the machine already has a state of that name");
        return false;
    }
    states_->states.push_back(std::move(state));
    return true;
}

void StateMachine::forEachState(const std::function<void(const std::shared_ptr<SignalState>&)>& fn) const {
    // Walks a copy, so fn may add states or destroy the machine without invalidating the loop, and
    // the shared pointers keep each state alive.
    const std::vector<std::shared_ptr<SignalState>> states = states_->states;
    for (const auto& state : states) fn(state);
}

bool StateMachine::setInitialState(std::string_view name) {
    if (!hasState(name)) {
        note("Initial state \"" + std::string(name) + "\" refused: the machine has no such state");
        return false;
    }
    states_->current = std::string(name);
    return true;
}

void StateMachine::destroy() {
    if (states_->destroyed) return;
    // Set before any call out, so a nested destroy returns at once.
    states_->destroyed = true;
    // Moved to a local so that lookups made during the calls below find no states, while the
    // objects stay alive until the loop has finished.
    std::vector<std::shared_ptr<SignalState>> states = std::move(states_->states);
    states_->states.clear();
    states_->current.clear();
    controller_->machineDestroyed(states_);
    for (const auto& state : states) state->destroy();
}

void StateMachine::note(const std::string& message) const {
    if (logger_) UncaughtErrors::runGuarded([&] { logger_->log(message); });
}

}  // namespace lumi
