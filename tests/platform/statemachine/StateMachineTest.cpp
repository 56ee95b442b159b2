/*
 * Checks the machine as a container of named states and as the owner of its link to a controller.
 * States go in through addState() or an injector, the controller then moves the machine between
 * them, and destroy() takes listeners, transitions, current state and return stack away again. A
 * controller is bound to one machine until that machine is destroyed, so the order of creation and
 * destruction matters in the last test.
 */
#include "platform/statemachine/StateMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SmallMachine.h"

using namespace lumi;
using namespace lumi::testing;
using Lines = std::vector<std::string>;

namespace {

using PayloadPtr = std::shared_ptr<StatePayload>;

TEST(StateMachineTest, states_are_kept_by_name_once_each_in_the_order_added) {
    SmallMachine m;
    // A taken name, an empty name and a null pointer are each refused with a false result and one
    // log line, which gives the three lines counted below.
    EXPECT_FALSE(m.machine->addState(std::make_shared<SignalState>("a")));
    EXPECT_FALSE(m.machine->addState(std::make_shared<SignalState>("")));
    EXPECT_FALSE(m.machine->addState(nullptr));
    EXPECT_EQ(m.logger->lines.size(), 3u);
    EXPECT_TRUE(m.machine->addState(std::make_shared<SignalState>("e")));

    EXPECT_EQ(m.machine->findState("c"), m.states[2]);
    EXPECT_EQ(m.machine->findState("zz"), nullptr);
    EXPECT_FALSE(m.machine->hasState("zz"));
    Lines walked;
    m.machine->forEachState([&](const std::shared_ptr<SignalState>& s) {
        walked.push_back(s->name());
        // Adding from inside the callback must neither disturb the walk nor extend it. Five states
        // are walked and each adds one with a new name, "a2" to "e2", hence the count of 10 at the
        // end.
        m.machine->addState(std::make_shared<SignalState>(s->name() + "2"));  // not visited by this walk
    });
    EXPECT_EQ(walked, (Lines{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(m.machine->stateCount(), 10u);
}

TEST(StateMachineTest, destroy_leaves_no_listener_no_table_and_no_current_state) {
    SmallMachine m;
    // Recording puts listeners on the states and the push to "c" puts "a" on the return stack, so
    // destroy() has something to clear in each of the checks that follow.
    m.recordPhases();
    m.action("c");
    m.machine->destroy();
    for (const auto& s : m.states) {
        EXPECT_EQ(phaseListeners(*s), 0u) << s->name();
        EXPECT_TRUE(s->transitions().empty());
    }
    EXPECT_TRUE(m.machine->destroyed());
    EXPECT_EQ(m.current(), "");
    EXPECT_EQ(m.machine->stateCount(), 0u);
    EXPECT_TRUE(m.stack().empty());
    // Collects the error that the refused action reports. The controller outlives the destroyed
    // machine and still answers, with NoCurrentState.
    CapturedErrors errors;
    EXPECT_EQ(m.action("RETURN").kind, TransitionResult::Kind::NoCurrentState);
    EXPECT_FALSE(m.machine->addState(std::make_shared<SignalState>("e")));
    m.machine->destroy();  // a second call changes nothing
}

TEST(StateMachineTest, a_state_own_entered_listener_runs_before_those_added_later) {
    struct OwnListenerState : SignalState {
        explicit OwnListenerState(std::string name, Lines& log) : SignalState(std::move(name)) {
            // The listener is registered in the constructor, ahead of any that a test can add. It
            // needs this->name() because the constructor parameter hides the method, and it holds
            // log by reference, so log must outlive the state.
            entered().add([this, &log](const PayloadPtr&) { log.push_back("own:" + this->name()); });
        }
    };
    Lines log;
    auto logger = std::make_shared<RecordingStateLogger>();
    auto controller = TransitionController::create(logger);
    StateMachine machine(controller, logger);
    auto idle = std::make_shared<OwnListenerState>("idle", log);
    auto spin = std::make_shared<OwnListenerState>("spin", log);
    idle->defineTrans("@spin", "@spin");
    spin->defineTrans("RETURN", "RETURN");
    StateInjector(std::make_shared<ListDecoder>(std::vector<std::shared_ptr<SignalState>>{idle, spin}, "idle"))
        .inject(machine);
    // Built: the machine stands in the initial state and no entered phase has fired.
    EXPECT_EQ(machine.currentStateName(), "idle");
    // Placing the machine in its initial state is not a transition: neither the state's own
    // listener nor the logger has seen a phase.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(logger->phases.empty());

    spin->entered().add([&](const PayloadPtr&) { log.push_back("later:spin"); });
    controller->action("spin");
    controller->action("RETURN");
    // The push into "spin" runs its own listener before the later one. RETURN then enters "idle",
    // whose own listener fires for the first time here.
    EXPECT_EQ(log, (Lines{"own:spin", "later:spin", "own:idle"}));
}

TEST(StateMachineTest, a_controller_serves_one_live_machine_at_a_time) {
    auto logger = std::make_shared<RecordingStateLogger>();
    EXPECT_THROW(StateMachine(nullptr, logger), Error);
    auto controller = TransitionController::create(nullptr);  // no logger: writes nothing
    auto first = std::make_unique<StateMachine>(controller, nullptr);
    // The first machine is still live, so the controller refuses another. After destroy() the same
    // controller is accepted, even though the first object still exists.
    EXPECT_THROW(StateMachine(controller, logger), Error);
    first->destroy();
    StateMachine second(controller, logger);
    ASSERT_TRUE(second.addState(std::make_shared<SignalState>("only")));
    ASSERT_TRUE(second.setInitialState("only"));
    // Refused: the machine has no state "other", and it keeps standing in "only".
    EXPECT_FALSE(second.setInitialState("other"));
    EXPECT_EQ(second.currentStateName(), "only");
    // The first machine's end does not touch the second.
    first.reset();
    EXPECT_EQ(second.currentStateName(), "only");
}

}  // namespace
