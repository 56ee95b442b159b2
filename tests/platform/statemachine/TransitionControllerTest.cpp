/*
 * Drives a TransitionController through complete transitions and checks the result, the current
 * state, the return stack and the phases that listeners saw. A transition runs exitingGuard on the
 * old state, enteringGuard on the new one, then tearDown on the old and entered on the new. The
 * guards can still cancel it, and then cancelled fires on the state that stays. Actions asked for
 * while a transition runs are queued. Most tests use a fresh SmallMachine for each row, because
 * state, stack, journal and listeners carry over from one action to the next.
 */
#include "platform/statemachine/TransitionController.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SmallMachine.h"
#include "platform/value/Object.h"

using namespace lumi;
using namespace lumi::testing;
using Kind = TransitionResult::Kind;
using Lines = std::vector<std::string>;

namespace {

using PayloadPtr = std::shared_ptr<StatePayload>;

TEST(TransitionControllerTest, pushes_plain_moves_and_returns_follow_the_return_stack) {
    SmallMachine m;
    struct Step {
        const char* action;
        const char* current;
        Lines stack;
    };
    // The steps share one machine, so each starts where the previous one ended. RETURN is given in
    // "d", which was reached from "c", yet it leads to "a": the stack holds the state that pushed,
    // not the one last visited.
    const std::vector<Step> steps = {
        {"c", "c", {"a"}},       // found as "@c": a push that remembers "a"
        {"d", "d", {"a"}},       // a plain move leaves the stack as it is
        {"RETURN", "a", {}},     // back to the state that pushed, and forgotten
        {"b", "b", {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        EXPECT_EQ(m.action(step.action), (TransitionResult{Kind::Done, {}}));
        EXPECT_EQ(m.current(), step.current);
        EXPECT_EQ(m.stack(), step.stack);
    }
}

TEST(TransitionControllerTest, phases_fire_in_order_and_share_one_payload_wrapper) {
    SmallMachine m;
    std::vector<std::string> order;
    std::vector<PayloadPtr> seen;
    const auto record = [&](const char* label) {
        // The label is captured by value because it is a parameter of record(), which has returned
        // by the time the listener runs. The two vectors belong to the test and can be held by
        // reference.
        return [&, label](const PayloadPtr& p) {
            order.push_back(label);
            seen.push_back(p);
        };
    };
    m.a().exitingGuard().add(record("exitingGuard:a"));
    m.c().enteringGuard().add(record("enteringGuard:c"));
    m.a().tearDown().add(record("tearDown:a"));
    m.c().entered().add(record("entered:c"));
    auto body = Object::make();
    body->set("index", Value(2));

    m.action("c", Value(body));

    EXPECT_EQ(order, (Lines{"exitingGuard:a", "enteringGuard:c", "tearDown:a", "entered:c"}));
    // The logger writes a phase as its name, a colon and the state, the same form as the labels
    // above, so the two lists can be compared directly.
    EXPECT_EQ(m.logger->phases, order);
    // Must stop the test on failure, since front() on an empty vector is undefined.
    ASSERT_EQ(seen.size(), 4u);
    for (const PayloadPtr& p : seen) EXPECT_EQ(p, seen.front());
    EXPECT_TRUE(seen.front()->hasBody());
    // The body is the very object passed to action(), not merely one with an equal index.
    EXPECT_TRUE(seen.front()->body().sameAs(Value(body)));
}

TEST(TransitionControllerTest, the_payload_body_is_what_the_action_was_given) {
    struct Record : HostObject {};
    auto record = std::make_shared<Record>();
    auto wrapper = std::make_shared<StatePayload>(Value("kept"));
    struct Row {
        const char* label;
        Value given;
    };
    // Three outcomes are covered: undefined and null give a wrapper without a body, the number and
    // the host object become the body of a new wrapper, and a StatePayload is itself used as the
    // wrapper.
    const std::vector<Row> rows = {
        {"none", Value()},
        {"null", Value::null()},
        {"number", Value(3)},
        {"application object", Value(record)},
        {"wrapper", Value(wrapper)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        SmallMachine m;
        PayloadPtr arrived;
        m.c().entered().add([&](const PayloadPtr& p) { arrived = p; });
        m.action("c", row.given);
        // The pointer stays null if the entered phase did not fire, and the checks below
        // dereference it.
        ASSERT_TRUE(arrived);
        if (row.given.asHost<StatePayload>()) {
            EXPECT_EQ(arrived, wrapper);  // passed on, not wrapped again
        } else if (row.given.isNullish()) {
            EXPECT_FALSE(arrived->hasBody());
            EXPECT_TRUE(arrived->body().isUndefined() || arrived->body().isNull());
        } else {
            EXPECT_TRUE(arrived->hasBody());
            EXPECT_TRUE(arrived->body().sameAs(row.given));
        }
    }
    SmallMachine m;
    PayloadPtr arrived;
    m.c().entered().add([&](const PayloadPtr& p) { arrived = p; });
    m.action("c", Value(record));
    // The typed access returns the same host object for the matching type and a null pointer for
    // another type, so a caller has to test the result.
    EXPECT_EQ(arrived->bodyAs<Record>(), record);
    EXPECT_EQ(arrived->bodyAs<StatePayload>(), nullptr);
}

TEST(TransitionControllerTest, a_guard_cancel_keeps_state_and_stack_and_fires_cancelled_on_the_state_that_stays) {
    struct Row {
        const char* label;
        std::vector<const char*> before;  // actions that lead to the starting state
        const char* action;
        int cancellingState;  // index into a, b, c, d
        bool inEnteringGuard;
        const char* current;
        Lines stack;
        Lines journal;
    };
    // Cancelling state 2 is "c" and 0 is "a". In the last row the moves to "c" and "d" leave "a"
    // on the stack; the cancelled RETURN must keep it there, so the entry may not be taken off
    // before the guards have passed.
    const std::vector<Row> rows = {
        {"entering guard of a push", {}, "c", 2, true, "a", {},
         {"exitingGuard:a", "enteringGuard:c", "cancelled:a:not_enough_chips"}},
        // The first cancel ends the guards: c's entering guard never fires.
        {"exiting guard of a push", {}, "c", 0, false, "a", {}, {"exitingGuard:a", "cancelled:a:not_enough_chips"}},
        {"entering guard of a return", {"c", "d"}, "RETURN", 0, true, "d", {"a"},
         {"exitingGuard:d", "enteringGuard:a", "cancelled:d:not_enough_chips"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        SmallMachine m;
        for (const char* a : row.before) m.action(a);
        // Recording starts after the preparing actions, so the journal holds just the phases of
        // the action under test. It also comes before the guard listeners below, so the guard's
        // own entry is written before the cancel.
        m.recordPhases();
        auto p = std::make_shared<StatePayload>(Value("why"));
        PayloadPtr cancelledWith;
        SignalState& guarded = *m.states[row.cancellingState];
        auto& guard = row.inEnteringGuard ? guarded.enteringGuard() : guarded.exitingGuard();
        // The payload given to cancel() is already a wrapper, and the cancelled listener must
        // receive this same pointer, not the payload of the action.
        guard.add([&](const PayloadPtr&) { EXPECT_TRUE(m.controller->cancel("not_enough_chips", Value(p))); });
        // Must not run: a cancel also skips the remaining listeners of the same guard. If it did
        // run, its line would break the journal comparison.
        guard.add([&](const PayloadPtr&) { m.journal.push_back("a later guard listener ran"); });
        // At this point the current state is the one the action tries to leave, which is where
        // cancelled has to fire.
        m.machine->currentState()->cancelled().add(
            [&](const std::string&, const PayloadPtr& payload) { cancelledWith = payload; });

        EXPECT_EQ(m.action(row.action), (TransitionResult{Kind::Cancelled, "not_enough_chips"}));
        EXPECT_EQ(m.current(), row.current);
        EXPECT_EQ(m.stack(), row.stack);
        EXPECT_EQ(m.journal, row.journal);
        EXPECT_EQ(cancelledWith, p);
    }
}

TEST(TransitionControllerTest, actions_that_cannot_be_performed_change_nothing_and_are_logged_and_reported_once) {
    struct Row {
        const char* label;
        const char* initial;
        const char* action;
        Kind kind;
    };
    // The three failures are found at different steps: no transition for the action, a transition
    // whose target is not in the machine, and a RETURN in a machine that starts in "d" and so has
    // pushed nothing.
    const std::vector<Row> rows = {
        {"an action the state does not define", "a", "x", Kind::NoSuchTransition},
        {"a push into a state the machine lacks", "a", "nowhere", Kind::NoSuchState},
        {"a return with nothing to return to", "d", "RETURN", Kind::EmptyReturnStack},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        SmallMachine m(row.initial);
        m.recordPhases();
        CapturedErrors errors;
        EXPECT_EQ(m.action(row.action).kind, row.kind);
        EXPECT_EQ(m.current(), row.initial);
        EXPECT_TRUE(m.stack().empty());
        // An empty journal shows that the failure is found before the first guard, so no listener
        // sees an attempt that cannot succeed.
        EXPECT_TRUE(m.journal.empty());
        EXPECT_TRUE(m.logger->phases.empty());
        ASSERT_EQ(m.logger->lines.size(), 1u);
        EXPECT_NE(m.logger->lines[0].find(row.action), std::string::npos);
        // The text sent to the error reporter equals the logged line, and since one line was
        // logged, it was reported once as well.
        EXPECT_EQ(errors.messages, m.logger->lines);
    }
    // A machine that was never built stands nowhere.
    auto logger = std::make_shared<RecordingStateLogger>();
    auto controller = TransitionController::create(logger);
    StateMachine empty(controller, logger);
    CapturedErrors errors;
    EXPECT_EQ(controller->action("a").kind, Kind::NoCurrentState);
    EXPECT_EQ(errors.messages.size(), 1u);
}

TEST(TransitionControllerTest, an_action_asked_for_during_a_transition_runs_after_it_in_order) {
    SmallMachine m;
    m.recordPhases();
    // Collects what the nested calls return. They cannot return the outcome of their own
    // transitions, because those have not started yet.
    std::vector<TransitionResult> inner;
    m.c().entered().add([&](const PayloadPtr&) {
        inner.push_back(m.action("d"));
        inner.push_back(m.action("RETURN"));
        m.journal.push_back("c's second entered listener");
    });
    // Added after the listener that asks for "d" and RETURN, to show that the entered phase of "c"
    // is finished before either of them begins.
    m.c().entered().add([&](const PayloadPtr&) { m.journal.push_back("c's third entered listener"); });

    // Done describes the push to "c" alone. The call still returns after the queue has been worked
    // off, which is why the machine is back in "a" on the next lines.
    EXPECT_EQ(m.action("c"), (TransitionResult{Kind::Done, {}}));

    EXPECT_EQ(inner, (std::vector<TransitionResult>{{Kind::Queued, {}}, {Kind::Queued, {}}}));
    EXPECT_EQ(m.current(), "a");
    // The push stored "a", the plain move to "d" left it, and the queued RETURN took it off.
    EXPECT_TRUE(m.stack().empty());
    EXPECT_EQ(m.journal, (Lines{"exitingGuard:a", "enteringGuard:c", "tearDown:a", "entered:c",
                                "c's second entered listener", "c's third entered listener",
                                "exitingGuard:c", "enteringGuard:d", "tearDown:c", "entered:d",
                                "exitingGuard:d", "enteringGuard:a", "tearDown:d", "entered:a"}));
    EXPECT_FALSE(m.controller->transitionRunning());
}

TEST(TransitionControllerTest, a_cancel_outside_a_guard_phase_is_ignored_and_logged) {
    SmallMachine m;
    // No transition is running, so there is nothing to cancel.
    EXPECT_FALSE(m.controller->cancel("idle"));
    bool cancelInEntered = true;
    // Starts as true so that the check below fails if the listener does not run. In the entered
    // phase the state has already changed and a cancel comes too late.
    m.c().entered().add([&](const PayloadPtr&) { cancelInEntered = m.controller->cancel("late"); });
    EXPECT_EQ(m.action("c").kind, Kind::Done);
    EXPECT_FALSE(cancelInEntered);
    EXPECT_EQ(m.current(), "c");
    // One line for each of the two ignored cancels; counted before the guard test below makes
    // further calls.
    EXPECT_EQ(m.logger->lines.size(), 2u);
    // A second cancel in the same guard keeps the first reason.
    m.d().enteringGuard().add([&](const PayloadPtr&) {
        m.controller->cancel("first");
        EXPECT_FALSE(m.controller->cancel("second"));
    });
    EXPECT_EQ(m.action("d"), (TransitionResult{Kind::Cancelled, "first"}));
}

TEST(TransitionControllerTest, a_throwing_listener_is_reported_and_never_leaves_the_machine_between_states) {
    struct Row {
        const char* label;
        int state;  // a or c
        StatePhase phase;
        TransitionResult result;
        const char* current;
    };
    // A failure in a guard counts as a cancel with the reason "error" and the machine stays in
    // "a". After the guards the move is already decided, so a failure in tear-down or entered is
    // reported and the machine still ends in "c".
    const std::vector<Row> rows = {
        {"entered", 2, StatePhase::Entered, {Kind::Done, {}}, "c"},
        {"tear-down", 0, StatePhase::TearDown, {Kind::Done, {}}, "c"},
        {"entering guard", 2, StatePhase::EnteringGuard, {Kind::Cancelled, "error"}, "a"},
        {"exiting guard", 0, StatePhase::ExitingGuard, {Kind::Cancelled, "error"}, "a"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        SmallMachine m;
        SignalState& s = *m.states[row.state];
        // Picks the signal for the row's phase; anything other than the three phases named falls
        // through to the exiting guard.
        auto& signal = row.phase == StatePhase::Entered         ? s.entered()
                       : row.phase == StatePhase::TearDown      ? s.tearDown()
                       : row.phase == StatePhase::EnteringGuard ? s.enteringGuard()
                                                                : s.exitingGuard();
        bool nextRan = false;
        signal.add([](const PayloadPtr&) { throw std::runtime_error("listener broke"); });
        signal.add([&](const PayloadPtr&) { nextRan = true; });
        std::string cancelReason;
        // Listens on "a" in every row, as that is the state that stays when the push is cancelled.
        // The reason remains empty when the move goes through.
        m.a().cancelled().add([&](const std::string& reason, const PayloadPtr&) { cancelReason = reason; });
        CapturedErrors errors;

        EXPECT_EQ(m.action("c"), row.result);

        EXPECT_EQ(m.current(), row.current);
        // The exception's own text is reported, once, and does not escape from action().
        EXPECT_EQ(errors.messages, (Lines{"listener broke"}));
        // Outside the guards the rest of the phase still runs; a failing guard ends the guards.
        const bool guard = row.result.kind == Kind::Cancelled;
        EXPECT_EQ(nextRan, !guard);
        EXPECT_EQ(cancelReason, guard ? "error" : "");
    }
}

TEST(TransitionControllerTest, destroying_the_machine_from_a_phase_listener_ends_the_transition_cleanly) {
    struct Row {
        int state;
        StatePhase phase;
        Kind kind;
        Lines journal;
    };
    // Up to tear-down the destruction stops the transition before "c" is entered, which gives
    // Stopped. In the entered row the move is complete, so the result remains Done. The journals
    // end with the phase in which the machine went away.
    const std::vector<Row> rows = {
        {0, StatePhase::ExitingGuard, Kind::Stopped, {"exitingGuard:a"}},
        {2, StatePhase::EnteringGuard, Kind::Stopped, {"exitingGuard:a", "enteringGuard:c"}},
        {0, StatePhase::TearDown, Kind::Stopped, {"exitingGuard:a", "enteringGuard:c", "tearDown:a"}},
        {2, StatePhase::Entered, Kind::Done, {"exitingGuard:a", "enteringGuard:c", "tearDown:a", "entered:c"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(statePhaseName(row.phase));
        SmallMachine m;
        // The phase listener asks for one more action, then lets go of the machine itself.
        SignalState& s = *m.states[row.state];
        auto& signal = row.phase == StatePhase::Entered         ? s.entered()
                       : row.phase == StatePhase::TearDown      ? s.tearDown()
                       : row.phase == StatePhase::EnteringGuard ? s.enteringGuard()
                                                                : s.exitingGuard();
        // Registered before the destroying listener, so the phase that ends the machine still gets
        // into the journal.
        m.recordPhases();
        // A weak reference lets the test reach the controller without keeping it alive, which the
        // expired() check at the end depends on.
        std::weak_ptr<TransitionController> controller = m.controller;
        signal.add([&](const PayloadPtr&) {
            // The action is accepted into the queue but does not run: no phase of "d" appears in
            // the expected journals.
            EXPECT_EQ(controller.lock()->action("d").kind, Kind::Queued);
            m.machine.reset();
        });
        signal.add([&](const PayloadPtr&) { m.journal.push_back("listener after the destruction"); });
        m.controller.reset();  // the machine holds the last reference; the transition keeps it alive

        // The pointer from lock() lives until the end of this statement, so the controller exists
        // until action() has returned.
        EXPECT_EQ(controller.lock()->action("c").kind, row.kind);

        EXPECT_EQ(m.journal, row.journal);
        EXPECT_TRUE(controller.expired());
        // The states are still held by the test, so it can be seen that destruction removed their
        // listeners and transitions and did not merely drop the states.
        for (const auto& state : m.states) {
            EXPECT_EQ(phaseListeners(*state), 0u) << state->name();
            EXPECT_TRUE(state->transitions().empty());
        }
    }
}

TEST(TransitionControllerTest, the_return_stack_keeps_its_newest_entries) {
    auto logger = std::make_shared<RecordingStateLogger>();
    auto controller = TransitionController::create(logger);
    StateMachine machine(controller, logger);
    std::vector<std::shared_ptr<SignalState>> states;
    // Builds a chain of 71 states in which each pushes the next. The last one names "p71", which
    // does not exist; the injector accepts that, and the action is not used.
    for (int i = 0; i <= 70; ++i) {
        auto s = std::make_shared<SignalState>("p" + std::to_string(i));
        s->defineTrans("@p" + std::to_string(i + 1), "@p" + std::to_string(i + 1));
        states.push_back(s);
    }
    StateInjector(std::make_shared<ListDecoder>(states, "p0")).inject(machine);
    for (int i = 1; i <= 70; ++i) ASSERT_TRUE(controller->action("p" + std::to_string(i)).done());
    // The 70 pushes store "p0" to "p69". With room for 64 the six oldest, "p0" to "p5", are
    // dropped, so "p6" is in front, and each drop writes one log line.
    ASSERT_EQ(controller->returnStack().size(), 64u);
    EXPECT_EQ(controller->returnStack().front(), "p6");
    EXPECT_EQ(controller->returnStack().back(), "p69");
    EXPECT_EQ(logger->lines.size(), 6u);
}

TEST(TransitionControllerTest, a_repeated_push_from_the_state_on_top_can_be_collapsed) {
    for (bool collapse : {false, true}) {
        SCOPED_TRACE(collapse);
        TransitionSettings settings;
        settings.collapseRepeatedPush = collapse;
        SmallMachine m("a", settings);
        // A plain move, so going back to "a" this way leaves the entry made by the push on the
        // stack.
        m.c().defineTrans("a", "a");  // a loop that pushes from "a" without returning
        for (int i = 0; i < 3; ++i) {
            m.action("c");
            m.action("a");
        }
        // Three rounds push from "a" three times. With collapsing, a push from the state already
        // on top adds no second entry.
        EXPECT_EQ(m.stack(), (collapse ? Lines{"a"} : Lines{"a", "a", "a"}));
        // One more push and a RETURN must lead back to "a" in both modes, so collapsing may not
        // lose the entry that RETURN needs.
        m.action("c");
        m.action("RETURN");
        EXPECT_EQ(m.current(), "a");
    }
}

}  // namespace
