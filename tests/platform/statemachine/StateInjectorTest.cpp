/*
 * Feeds faulty and sound state definitions to a StateInjector and checks what reaches the machine.
 * In the table test a ListDecoder hands over a row's states and initial name, or throws through
 * its raise hook, and inject() must answer with a StateDecodeError while the machine keeps just
 * what it held before. The second test reads the order of the states and one transition back from
 * a ready-built SmallMachine.
 */
#include "platform/statemachine/StateInjector.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SmallMachine.h"
#include "platform/statemachine/StateDecodeError.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using States = std::vector<std::shared_ptr<SignalState>>;

std::shared_ptr<SignalState> state(const std::string& name) { return std::make_shared<SignalState>(name); }

TEST(StateInjectorTest, bad_definitions_end_the_build_with_a_decode_error_and_leave_the_machine_as_it_was) {
    struct Row {
        const char* label;
        States states;
        const char* initial;
        std::function<void()> raise;
        const char* message;
    };
    // Rows without a raise function get past the decoder, so their fault lies in the list itself.
    // In the list a, b, a the repeated name is not adjacent, and "kept" clashes with the state
    // that the loop adds before injecting.
    const std::vector<Row> rows = {
        {"the decoder raises", {state("a")}, "a",
         [] { throw StateDecodeError("These commands need to be added to the StateDecoder: X,Y"); },
         "These commands need to be added to the StateDecoder: X,Y"},
        {"the decoder fails otherwise", {state("a")}, "a", [] { throw std::runtime_error("bad text"); },
         "The state definition could not be decoded: bad text"},
        {"no initial state", {state("a"), state("b")}, "", nullptr, "None of the decoded states is the initial state"},
        {"an initial state that does not exist", {state("a")}, "zzz", nullptr,
         "None of the decoded states is the initial state"},
        {"a name given twice", {state("a"), state("b"), state("a")}, "a", nullptr,
         "The state \"a\" is defined twice"},
        {"a name the machine already has", {state("kept")}, "kept", nullptr, "The state \"kept\" is defined twice"},
        {"an empty entry", {state("a"), nullptr}, "a", nullptr, "The decoded states hold an empty entry"},
        {"a nameless state", {state("")}, "", nullptr, "A decoded state has no name"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        auto logger = std::make_shared<RecordingStateLogger>();
        auto controller = TransitionController::create(logger);
        StateMachine machine(controller, logger);
        ASSERT_TRUE(machine.addState(state("kept")));
        auto decoder = std::make_shared<ListDecoder>(row.states, row.initial);
        decoder->raise = row.raise;
        try {
            StateInjector(decoder).inject(machine);
            // Reached when inject() returns normally; without it such a row would skip the catch
            // block and pass its message checks unnoticed.
            ADD_FAILURE() << "no decode error";
        } catch (const StateDecodeError& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
            EXPECT_EQ(e.name(), "StateDecodeError");
        }
        // The one state is "kept": valid states that stand ahead of the faulty entry, such as "a"
        // before the null one, must not have been added either.
        EXPECT_EQ(machine.stateCount(), 1u);
        EXPECT_EQ(machine.currentStateName(), "");
        // Comparing the whole list also proves that the message was logged once.
        EXPECT_EQ(logger->lines, (std::vector<std::string>{row.message}));
    }
}

TEST(StateInjectorTest, the_states_arrive_in_definition_order_with_their_transitions) {
    SmallMachine m("b");
    std::vector<std::string> names;
    m.machine->forEachState([&](const std::shared_ptr<SignalState>& s) { names.push_back(s->name()); });
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(m.current(), "b");
    ASSERT_EQ(m.a().transitions().size(), 3u);
    EXPECT_EQ(m.a().transitions()[1].action, "@c");
    EXPECT_EQ(m.a().transitions()[1].target, "@c");
}

}  // namespace
