#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/signal/Signal.h"
#include "platform/statemachine/StatePayload.h"

namespace lumi {

// One named state of a signal-driven state machine: a signal per phase and a table of
// transitions.
//
// Phases, in the order a transition fires them: the exiting guard of the state left, the
// entering guard of the state entered (a guard listener may cancel), then the tear-down of the
// state left and the entered phase of the state entered; cancelled fires on the state that
// stays, with the reason. The signals are public: owners subscribe to them, a command map binds
// commands to them, and a screen that closes fires the current state's tear-down itself.
//
// Transitions map an action name to a target as written in the definition: a plain state name,
// "@name" (a push: the state left is remembered) or "RETURN" (back to the state remembered
// last). A subclass may subscribe its own listeners in its constructor; they run before any
// added later, as listeners run in the order added.
class SignalState {
public:
    // Values go by reference: a phase may have many listeners, and the payload outlives the
    // transition that fires it.
    using PayloadSignal = Signal<const std::shared_ptr<StatePayload>&>;
    using CancelSignal = Signal<const std::string&, const std::shared_ptr<StatePayload>&>;

    struct Transition {
        std::string action;
        std::string target;
    };

    explicit SignalState(std::string name) : name_(std::move(name)) {}
    virtual ~SignalState() = default;
    SignalState(const SignalState&) = delete;
    SignalState& operator=(const SignalState&) = delete;

    const std::string& name() const { return name_; }

    PayloadSignal& entered() { return entered_; }
    PayloadSignal& enteringGuard() { return enteringGuard_; }
    PayloadSignal& exitingGuard() { return exitingGuard_; }
    PayloadSignal& tearDown() { return tearDown_; }
    CancelSignal& cancelled() { return cancelled_; }
    const PayloadSignal& entered() const { return entered_; }
    const PayloadSignal& enteringGuard() const { return enteringGuard_; }
    const PayloadSignal& exitingGuard() const { return exitingGuard_; }
    const PayloadSignal& tearDown() const { return tearDown_; }
    const CancelSignal& cancelled() const { return cancelled_; }

    // Adds a transition at the end of the table. An action already defined keeps its first
    // target and the answer is false: a definition that names one action twice is ambiguous.
    bool defineTrans(std::string action, std::string target);
    // The target written for the action, or nothing when the state does not define it.
    std::optional<std::string> targetOf(std::string_view action) const;
    bool hasTrans(std::string_view action) const { return targetOf(action).has_value(); }
    // The table in definition order.
    const std::vector<Transition>& transitions() const { return transitions_; }

    // Drops every phase listener and the transition table. Overrides release their own
    // resources and call this.
    virtual void destroy();

private:
    std::string name_;
    PayloadSignal entered_;
    PayloadSignal enteringGuard_;
    PayloadSignal exitingGuard_;
    PayloadSignal tearDown_;
    CancelSignal cancelled_;
    std::vector<Transition> transitions_;
};

}  // namespace lumi
