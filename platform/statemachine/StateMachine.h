#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/statemachine/MachineStates.h"
#include "platform/statemachine/SignalState.h"
#include "platform/statemachine/StateMachineLogger.h"
#include "platform/statemachine/TransitionController.h"

namespace lumi {

// The states of a signal-driven state machine by name, and the one it stands in. Transitions
// are the controller's: owners drive the machine through controller()->action() and cancel().
//
// A machine starts in no state; a builder (StateInjector) adds the states and stands it in the
// initial one without firing any phase. destroy() destroys every state (their listeners and
// tables go) and leaves the machine in no state for good; it is safe from inside a phase
// listener, where it ends the transition under way. The destructor destroys too; a subclass
// that overrides destroy() calls its own from its destructor.
class StateMachine {
public:
    // Throws an "ArgumentError" for a missing controller or one that serves another live
    // machine. A null logger writes nothing.
    StateMachine(std::shared_ptr<TransitionController> controller, std::shared_ptr<StateMachineLogger> logger);
    virtual ~StateMachine();
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Adds a state under its name. Refused (false, and logged) for a null state, an empty name,
    // a name the machine already has, or a destroyed machine.
    bool addState(std::shared_ptr<SignalState> state);
    bool hasState(std::string_view name) const { return states_->find(name) != nullptr; }
    // The state of that name, or null when the machine has none.
    std::shared_ptr<SignalState> findState(std::string_view name) const { return states_->find(name); }
    // Calls fn with every state in the order they were added. States added by fn are not
    // visited by this walk.
    void forEachState(const std::function<void(const std::shared_ptr<SignalState>&)>& fn) const;
    std::size_t stateCount() const { return states_->states.size(); }

    // Empty while the machine stands in no state.
    const std::string& currentStateName() const { return states_->current; }
    std::shared_ptr<SignalState> currentState() const { return states_->find(states_->current); }

    // Stands the machine in the named state without firing any phase or touching the return
    // stack: how a builder sets the initial state. False when the machine has no such state.
    bool setInitialState(std::string_view name);

    const std::shared_ptr<TransitionController>& controller() const { return controller_; }
    const std::shared_ptr<StateMachineLogger>& logger() const { return logger_; }

    virtual void destroy();
    bool destroyed() const { return states_->destroyed; }

private:
    void note(const std::string& message) const;

    std::shared_ptr<TransitionController> controller_;
    std::shared_ptr<StateMachineLogger> logger_;
    std::shared_ptr<MachineStates> states_;
};

}  // namespace lumi
