/*
 * Checks how a signal class is bound to a command class in a root injector, and what a dispatch
 * then does. mapSignalClass creates the signal, or takes one already mapped under the same name,
 * and hands it back; dispatching on it constructs a command, injects it, executes it and drops it.
 * The commands are built out of the test's reach, so they report through a static Log pointer that
 * the fixture sets before each test and clears after it.
 */
#include "core/command/NamedSignalCommandMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/signals/ActionCommandSignal.h"
#include "core/signals/LowMemorySignal.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

struct Log {
    std::vector<std::string> executed;
    int alive = 0;
};

// Records the action it was given and counts live instances, to show each is dropped.
class RecordActionCommand {
public:
    // Must point at a live Log from before a command is constructed until after it is destroyed,
    // since constructor and destructor both dereference it without a check.
    static Log* log;
    RecordActionCommand() { ++log->alive; }
    ~RecordActionCommand() { --log->alive; }
    void inject(Injector& in) { in.fill(action_, "ActionData"); }
    void execute() {
        auto name = action_["name"].asString();
        log->executed.emplace_back(name ? *name : "none");
    }

private:
    Value action_;
};
Log* RecordActionCommand::log = nullptr;

class NamedSignalCommandMapTest : public ::testing::Test {
protected:
    void SetUp() override { RecordActionCommand::log = &log; }
    void TearDown() override { RecordActionCommand::log = nullptr; }

    static Value action(const std::string& name) {
        auto o = Object::make("ActionData");
        o->set("name", Value(name));
        return Value(o);
    }

    Log log;
    std::shared_ptr<Injector> root = Injector::create();
    // Declared after root because members are initialised in declaration order and the map takes
    // root in its initialiser.
    NamedSignalCommandMap map{root};
};

TEST_F(NamedSignalCommandMapTest, a_named_binding_registers_and_names_the_instance_in_the_root_container) {
    auto spin = map.mapSignalClass<ActionCommandSignal, RecordActionCommand>("SpinAction");
    EXPECT_TRUE(root->hasMapping<ActionCommandSignal>("SpinAction"));
    EXPECT_EQ(root->get<ActionCommandSignal>("SpinAction"), spin);
    EXPECT_EQ(spin->name(), "SpinAction");
    EXPECT_FALSE(root->hasMapping<ActionCommandSignal>());

    auto other = map.mapSignalClass<ActionCommandSignal, RecordActionCommand>("BetAction");
    EXPECT_NE(other, spin);
}

TEST_F(NamedSignalCommandMapTest, each_dispatch_runs_a_new_command_once_with_the_dispatched_value) {
    auto spin = map.mapSignalClass<ActionCommandSignal, RecordActionCommand>("SpinAction");
    spin->dispatch(action("first"));
    spin->dispatch(action("second"));
    EXPECT_EQ(log.executed, (std::vector<std::string>{"first", "second"}));
    // Two commands were made and two destroyed, so the count is back at 0 and nothing is held
    // between dispatches.
    EXPECT_EQ(log.alive, 0);
}

TEST_F(NamedSignalCommandMapTest, an_unnamed_binding_renames_its_instance_to_the_empty_name) {
    auto signal = map.mapSignalClass<LowMemorySignal, RecordActionCommand>();
    EXPECT_EQ(signal->name(), "");
    EXPECT_EQ(root->get<LowMemorySignal>(), signal);
}

TEST_F(NamedSignalCommandMapTest, an_instance_mapped_before_is_the_one_bound) {
    auto existing = std::make_shared<ActionCommandSignal>();
    root->mapInstance<ActionCommandSignal>(existing, "SpinAction");
    auto bound = map.mapSignalClass<ActionCommandSignal, RecordActionCommand>("SpinAction");
    EXPECT_EQ(bound, existing);
    existing->dispatch(action("x"));
    EXPECT_EQ(log.executed.size(), 1u);
}

}  // namespace
}  // namespace lumi
