#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/statemachine/MachineStates.h"
#include "platform/statemachine/StateMachineLogger.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/statemachine/TransitionResult.h"
#include "platform/value/Value.h"

namespace lumi {

struct TransitionSettings {
    // The most states the return stack remembers; a push beyond it forgets the oldest. At
    // least 1 (a smaller figure counts as 1).
    std::size_t returnStackLimit = 64;
    // When set, a push from the state that is already on top of the return stack leaves the
    // stack as it is, so a loop that pushes from the same state again and again does not grow it.
    bool collapseRepeatedPush = false;
};

// Performs the transitions of one state machine: everything an owner asks of the machine goes
// through action() and cancel().
//
// action(name, payload), synchronously:
// 1. The current state's table is searched for the name, then for "@" + name. A target
//    "RETURN" leads to the state on top of the return stack; a target "@x", or an action
//    written "@x", is a push into "x"; anything else is a plain move.
// 2. The exiting guard of the current state fires, then the entering guard of the target,
//    each with the payload. A guard listener may cancel(reason, payload); the first cancel
//    ends the guards (no later guard listener runs, nor the entering guard after a cancel in
//    the exiting guard). A guard listener that throws cancels with the reason "error".
// 3. Cancelled: nothing changes, neither the current state nor the return stack, and the
//    current state's cancelled phase fires with the reason and the cancel's payload.
// 4. Otherwise the current state's tear-down fires; a push puts the state left on the return
//    stack and a return takes the top off; the target becomes current and its entered phase
//    fires. A listener that throws in these phases is reported and the transition goes on.
// When action returns, the new state is current and its entered phase has run.
//
// Actions that cannot be performed (no such transition, no such target state, "RETURN" with
// an empty stack, no current state) change nothing: each is written to the logger and
// reported once to the uncaught-error hook. An action asked for from a phase listener while
// a transition runs is queued and performed, in order, before the outermost action returns.
// A cancel outside a guard phase is ignored and logged. A machine destroyed from a phase
// listener ends the transition after that listener and drops the queued actions.
//
// One controller serves one machine, which attaches itself when it is built. Held by
// shared_ptr (create()), so that a listener that lets go of the owner of both cannot free the
// controller under a running transition.
class TransitionController : public std::enable_shared_from_this<TransitionController> {
    struct Private {};

public:
    // A null logger writes nothing.
    static std::shared_ptr<TransitionController> create(std::shared_ptr<StateMachineLogger> logger,
                                                        TransitionSettings settings = {}) {
        return std::make_shared<TransitionController>(Private{}, std::move(logger), settings);
    }
    TransitionController(Private, std::shared_ptr<StateMachineLogger> logger, TransitionSettings settings);
    TransitionController(const TransitionController&) = delete;
    TransitionController& operator=(const TransitionController&) = delete;

    // The payload may be none, any value or object, or a StatePayload, which is passed on as it is.
    TransitionResult action(std::string_view name, const Value& payload = {});
    // Cancels the transition whose guard phase is running; false (and logged) otherwise.
    bool cancel(std::string reason, const Value& payload = {});

    bool transitionRunning() const { return running_; }
    // The states a "RETURN" goes back to, oldest first.
    const std::deque<std::string>& returnStack() const { return returnStack_; }
    const TransitionSettings& settings() const { return settings_; }

private:
    friend class StateMachine;

    struct Pending {
        std::string action;
        std::shared_ptr<StatePayload> payload;
    };
    struct CancelRequest {
        std::string reason;
        std::shared_ptr<StatePayload> payload;
    };

    // Called by the machine: at its construction, and when it is destroyed.
    bool serves(const std::shared_ptr<MachineStates>& states) const;
    bool servesLiveMachine() const;
    void attach(const std::shared_ptr<MachineStates>& states);
    void machineDestroyed(const std::shared_ptr<MachineStates>& states);

    TransitionResult perform(const std::string& action, const std::shared_ptr<StatePayload>& payload);
    // Fires one guard phase; true when the machine was destroyed during it.
    bool runGuard(SignalState& state, StatePhase phase, const std::shared_ptr<StatePayload>& payload,
                  const MachineStates& machine);
    void push(const std::string& stateName);
    TransitionResult refuse(TransitionResult::Kind kind, const std::string& action, const std::string& message);
    void note(const std::string& message) const;
    void notePhase(StatePhase phase, const std::string& stateName) const;

    std::shared_ptr<StateMachineLogger> logger_;
    TransitionSettings settings_;
    std::weak_ptr<MachineStates> machine_;
    std::deque<std::string> returnStack_;
    std::deque<Pending> queue_;
    bool running_ = false;
    bool inGuard_ = false;
    std::optional<CancelRequest> cancel_;
};

}  // namespace lumi
