/*
 * Runs a state machine's transitions one at a time on the caller's stack. action() either queues a
 * request or marks the controller as running and hands it to perform(), which resolves the target,
 * fires the guards through runGuard(), and then cancels or commits the move. Listeners talk back
 * through shared fields: cancel() leaves its request in cancel_, and is heeded only while inGuard_
 * is set. The machine is held weakly, so attach() has to come before an action can find a state.
 */
#include "platform/statemachine/TransitionController.h"

#include <memory>
#include <utility>

#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

// Compared with a transition's target, not with the name of the action.
constexpr std::string_view kReturn = "RETURN";

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

TransitionController::TransitionController(Private, std::shared_ptr<StateMachineLogger> logger,
                                           TransitionSettings settings)
    : logger_(std::move(logger)), settings_(settings) {
    // push() drops entries while size() >= limit, so with a limit of 0 its loop would not end at
    // an empty stack.
    if (settings_.returnStackLimit < 1) settings_.returnStackLimit = 1;
}

TransitionResult TransitionController::action(std::string_view name, const Value& payload) {
    std::shared_ptr<StatePayload> wrapped = StatePayload::wrap(payload);
    std::string actionName(name);
    // Only the outermost call gets past this test, so perform() is not re-entered while a listener
    // runs.
    if (running_) {
        note("Action " + quoted(actionName) + " waits for the transition under way");
        queue_.push_back(Pending{std::move(actionName), std::move(wrapped)});
        return {TransitionResult::Kind::Queued, {}};
    }
    // A listener may drop the last owner of this controller; it must outlive the transition.
    std::shared_ptr<TransitionController> self = shared_from_this();
    running_ = true;
    // Resets the flags on every way out, an exception included; a running_ left set would make
    // later actions queue with nothing to run them. Declared after self, it is destroyed first,
    // while the controller is still alive.
    struct Running {
        TransitionController& c;
        ~Running() {
            c.running_ = false;
            c.inGuard_ = false;
            c.cancel_.reset();
        }
    } running{*this};
    TransitionResult result = perform(actionName, wrapped);
    // Listeners of a queued action may queue more, so the queue is looked at afresh each round.
    // The results are dropped here, as those callers have already been given Queued; the return
    // value is that of the first action.
    while (!queue_.empty()) {
        // Taken out before it runs, because perform() can add to the queue or have it cleared by
        // machineDestroyed().
        Pending next = std::move(queue_.front());
        queue_.pop_front();
        perform(next.action, next.payload);
    }
    return result;
}

bool TransitionController::cancel(std::string reason, const Value& payload) {
    if (!inGuard_) {
        note("Cancel " + quoted(reason) + " ignored: no guard phase is running");
        return false;
    }
    if (cancel_) {
        note("Cancel " + quoted(reason) + " ignored: the transition is already cancelled (" + cancel_->reason + ")");
        return false;
    }
    // Only records the request; perform() acts on it once the guards have ended.
    cancel_ = CancelRequest{std::move(reason), StatePayload::wrap(payload)};
    return true;
}

TransitionResult TransitionController::perform(const std::string& action, const std::shared_ptr<StatePayload>& payload) {
    using Kind = TransitionResult::Kind;
    // This local owner keeps the states alive until perform() returns, even if a listener lets go
    // of the machine. Destruction during the transition is therefore read from the destroyed flag,
    // not from the pointer.
    std::shared_ptr<MachineStates> machine = machine_.lock();
    std::shared_ptr<SignalState> from = machine && !machine->destroyed ? machine->find(machine->current) : nullptr;
    if (!from) {
        return refuse(Kind::NoCurrentState, action,
                      "Action " + quoted(action) + " refused: the machine stands in no state");
    }

    bool pushed = false;
    std::optional<std::string> target = from->targetOf(action);
    if (!target) {
        // An exact entry wins. If the state lists only "@map", the action "map" finds it here and
        // counts as a push.
        target = from->targetOf("@" + action);
        pushed = target.has_value();
    }
    if (!target) {
        return refuse(Kind::NoSuchTransition, action,
                      "Action " + quoted(action) + " refused: state " + quoted(from->name()) + " has no such transition");
    }
    const bool returning = *target == kReturn;
    std::string targetName = *target;
    if (returning) {
        if (returnStack_.empty()) {
            return refuse(Kind::EmptyReturnStack, action,
                          "Action " + quoted(action) + " refused: state " + quoted(from->name()) +
                              " has no state to return to");
        }
        // The top is only read here and taken off after the guards, so a cancelled return leaves
        // the stack whole.
        targetName = returnStack_.back();
    } else if (!targetName.empty() && targetName.front() == '@') {
        // A target "@shop" becomes a push into the state "shop".
        targetName.erase(0, 1);
        pushed = true;
    } else if (!action.empty() && action.front() == '@') {
        pushed = true;
    }
    std::shared_ptr<SignalState> to = machine->find(targetName);
    if (!to) {
        return refuse(Kind::NoSuchState, action,
                      "Action " + quoted(action) + " refused: state " + quoted(from->name()) + " leads to " +
                          quoted(targetName) + ", which the machine does not have");
    }

    const auto stopped = [&] {
        inGuard_ = false;
        note("Action " + quoted(action) + " ended: the machine was destroyed during its transition");
        return TransitionResult{Kind::Stopped, {}};
    };

    // The guards start with no request pending, and cancel() is accepted from here until inGuard_
    // is cleared.
    cancel_.reset();
    inGuard_ = true;
    if (runGuard(*from, StatePhase::ExitingGuard, payload, *machine)) return stopped();
    if (!cancel_ && runGuard(*to, StatePhase::EnteringGuard, payload, *machine)) return stopped();
    inGuard_ = false;

    if (cancel_) {
        // Moved out and cleared before the dispatch, so the request stays valid whatever the
        // cancelled listeners do. With inGuard_ already false, a cancel() from one of them is
        // ignored.
        CancelRequest request = std::move(*cancel_);
        cancel_.reset();
        note("Action " + quoted(action) + " from state " + quoted(from->name()) + " cancelled: " + request.reason);
        notePhase(StatePhase::Cancelled, from->name());
        from->cancelled().dispatch(request.reason, request.payload);
        return {Kind::Cancelled, std::move(request.reason)};
    }

    notePhase(StatePhase::TearDown, from->name());
    from->tearDown().dispatch(payload);
    // Checked before the stack and the current state are touched, so a machine destroyed in
    // tear-down keeps both from being changed by this move.
    if (machine->destroyed) return stopped();

    // With the stack [A, B], a return enters B and leaves [A]; a push from C leaves [A, B, C]. A
    // return comes first, so a "RETURN" found under an "@" name does not push.
    if (returning) {
        if (!returnStack_.empty()) returnStack_.pop_back();
    } else if (pushed) {
        push(from->name());
    }
    // Set before the entered phase fires, so its listeners see the new state as current and the
    // actions they queue start from it.
    machine->current = to->name();
    notePhase(StatePhase::Entered, to->name());
    to->entered().dispatch(payload);
    return {Kind::Done, {}};
}

// Turns a throwing listener into a cancel with the reason "error" and the transition's own
// payload. If the listener had also called cancel(), that earlier request stands. Destruction
// outranks both, since the caller must then stop without firing the cancelled phase.
bool TransitionController::runGuard(SignalState& state, StatePhase phase, const std::shared_ptr<StatePayload>& payload,
                                    const MachineStates& machine) {
    notePhase(phase, state.name());
    SignalState::PayloadSignal& signal = phase == StatePhase::ExitingGuard ? state.exitingGuard() : state.enteringGuard();
    const DispatchReport report =
        signal.dispatchUntil(
        [&](const DispatchReport& r) { return r.failures > 0 || cancel_.has_value() || machine.destroyed; }, payload);
    if (machine.destroyed) return true;
    if (report.failures > 0 && !cancel_) {
        note("A " + std::string(statePhaseName(phase)) + " listener of state " + quoted(state.name()) +
             " failed: the transition is cancelled");
        cancel_ = CancelRequest{"error", payload};
    }
    return false;
}

// With a limit of 2 and the stack [A, B], pushing C drops A and leaves [B, C]. The collapse test
// comes first, so a repeated state does not push out the oldest entry.
void TransitionController::push(const std::string& stateName) {
    if (settings_.collapseRepeatedPush && !returnStack_.empty() && returnStack_.back() == stateName) {
        note("State " + quoted(stateName) + " is already on top of the return stack: not pushed again");
        return;
    }
    while (returnStack_.size() >= settings_.returnStackLimit) {
        note("Return stack full (" + std::to_string(settings_.returnStackLimit) + " entries): the oldest entry " +
             quoted(returnStack_.front()) + " is dropped");
        returnStack_.pop_front();
    }
    returnStack_.push_back(stateName);
}

// Reports the error without throwing it: the caller sees only the kind, with an empty reason,
// while the message goes to the log and the hook.
TransitionResult TransitionController::refuse(TransitionResult::Kind kind, const std::string& action,
                                              const std::string& message) {
    note(message);
    auto details = Object::make();
    details->set("action", Value(action));
    details->set("refused", Value(TransitionResult::kindName(kind)));
    UncaughtErrors::report(std::make_exception_ptr(Error(message, 0, "IllegalOperationError", Value(details))));
    return {kind, {}};
}

void TransitionController::note(const std::string& message) const {
    if (logger_) UncaughtErrors::runGuarded([&] { logger_->log(message); });
}

void TransitionController::notePhase(StatePhase phase, const std::string& stateName) const {
    if (logger_) UncaughtErrors::runGuarded([&] { logger_->logPhase(phase, stateName); });
}

// owner_before() compares ownership without locking; when neither side orders before the other,
// both share one owner. The expired() test is needed because a controller that was never attached
// would otherwise match a null pointer.
bool TransitionController::serves(const std::shared_ptr<MachineStates>& states) const {
    return !machine_.owner_before(states) && !states.owner_before(machine_) && !machine_.expired();
}

bool TransitionController::servesLiveMachine() const {
    std::shared_ptr<MachineStates> machine = machine_.lock();
    return machine && !machine->destroyed;
}

// Return states and queued actions name states of the former machine, so they are not carried
// over.
void TransitionController::attach(const std::shared_ptr<MachineStates>& states) {
    machine_ = states;
    returnStack_.clear();
    queue_.clear();
}

void TransitionController::machineDestroyed(const std::shared_ptr<MachineStates>& states) {
    // A call for a machine other than the attached one must not clear this one's stack and queue.
    if (!serves(states)) return;
    returnStack_.clear();
    if (!queue_.empty()) {
        note(std::to_string(queue_.size()) + " queued action(s) dropped: the machine was destroyed");
        queue_.clear();
    }
}

}  // namespace lumi
