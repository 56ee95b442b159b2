#include "platform/inject/SignalCommandMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lumi;

namespace {

struct Journal {
    std::vector<std::string> lines;
};

struct ActionData {
    std::string name;
};

// A command of the typed signal (ActionData, int, int): receives the first value of each type.
struct RecordActionCommand {
    static inline int alive = 0;
    RecordActionCommand() { ++alive; }
    ~RecordActionCommand() { --alive; }
    void inject(Injector& in) {
        in.fill(journal);
        in.fill(action);
        in.fill(count);
    }
    void execute() {
        ++executions;
        journal->lines.push_back(action->name + ":" + std::to_string(count) + ":" + std::to_string(executions));
    }
    std::shared_ptr<Journal> journal;
    std::shared_ptr<ActionData> action;
    int count = -1;
    int executions = 0;
};

using ActionSignal = Signal<std::shared_ptr<ActionData>, int, int>;

struct Fixture : ::testing::Test {
    std::shared_ptr<Injector> injector = Injector::create();
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    SignalCommandMap map{injector};
    void SetUp() override { injector->mapInstance(journal); }
};

using SignalCommandMapTest = Fixture;

TEST_F(SignalCommandMapTest, each_dispatch_runs_a_new_command_once_with_the_values) {
    ActionSignal signal;
    map.mapSignal<RecordActionCommand>(signal);
    signal.dispatch(std::make_shared<ActionData>(ActionData{"SpinAction"}), 3, 9);
    signal.dispatch(std::make_shared<ActionData>(ActionData{"SitAction"}), 4, 0);
    // execute counted 1 each time: a new command per dispatch; the first int wins.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"SpinAction:3:1", "SitAction:4:1"}));
    EXPECT_EQ(RecordActionCommand::alive, 0);
}

TEST_F(SignalCommandMapTest, dispatched_values_do_not_leak_into_the_context) {
    ActionSignal signal;
    map.mapSignal<RecordActionCommand>(signal);
    signal.dispatch(std::make_shared<ActionData>(ActionData{"x"}), 1, 1);
    EXPECT_FALSE(injector->hasMapping<ActionData>());
    EXPECT_FALSE(injector->hasMapping<int>());
}

TEST_F(SignalCommandMapTest, mapping_twice_runs_once_and_unmap_stops_it) {
    ActionSignal signal;
    map.mapSignal<RecordActionCommand>(signal);
    map.mapSignal<RecordActionCommand>(signal);
    EXPECT_TRUE(map.hasSignalCommand<RecordActionCommand>(signal));
    signal.dispatch(std::make_shared<ActionData>(ActionData{"a"}), 1, 0);
    EXPECT_TRUE(map.unmapSignal<RecordActionCommand>(signal));
    signal.dispatch(std::make_shared<ActionData>(ActionData{"b"}), 1, 0);
    EXPECT_EQ(journal->lines.size(), 1u);
    EXPECT_EQ(signal.numListeners(), 0u);
}

// A named signal class: the map creates it, binds it under (class, name) and names it.
struct NamedSignal : Signal<std::string> {
    void setName(std::string n) { name = std::move(n); }
    std::string name = "NamedSignal";
};

struct EchoCommand {
    void inject(Injector& in) {
        in.fill(journal);
        in.fill(text);
    }
    void execute() { journal->lines.push_back("echo " + text); }
    std::shared_ptr<Journal> journal;
    std::string text;
};

TEST_F(SignalCommandMapTest, a_named_signal_class_is_created_bound_under_its_name_and_named) {
    auto signal = map.mapSignalClass<NamedSignal, EchoCommand>("SaveSettingsSignal");
    EXPECT_EQ(signal->name, "SaveSettingsSignal");
    EXPECT_TRUE(injector->hasMapping<NamedSignal>("SaveSettingsSignal"));
    EXPECT_EQ(injector->get<NamedSignal>("SaveSettingsSignal"), signal);
    // A second name gives a second instance with its own command.
    auto other = map.mapSignalClass<NamedSignal, EchoCommand>("InitializePlayerSettingsSignal");
    EXPECT_NE(other, signal);
    injector->get<NamedSignal>("SaveSettingsSignal")->dispatch("volume");
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"echo volume"}));
    EXPECT_TRUE((map.unmapSignalClass<NamedSignal, EchoCommand>("SaveSettingsSignal")));
}

TEST_F(SignalCommandMapTest, an_existing_instance_under_the_name_is_kept) {
    auto mine = std::make_shared<NamedSignal>();
    injector->mapInstance(mine, "GameInteractiveSignal");
    EXPECT_EQ((map.mapSignalClass<NamedSignal, EchoCommand>("GameInteractiveSignal")), mine);
}

struct DenyWhenBroke {
    void inject(Injector& in) { in.fill(text); }
    bool approve() const { return text != "broke"; }
    std::string text;
};

TEST_F(SignalCommandMapTest, guards_decide_whether_the_command_runs) {
    Signal<std::string> signal;
    map.mapSignal<EchoCommand, DenyWhenBroke>(signal);
    signal.dispatch("rich");
    signal.dispatch("broke");
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"echo rich"}));
}

struct DynamicCommand {
    void inject(Injector& in) {
        in.fill(journal);
        in.fill(section, "String");
        in.fill(id, "int");
        in.fill(all);
    }
    void execute() {
        journal->lines.push_back(std::string(section.asString().value_or("?")) + " " +
                                 std::to_string(id.asInteger().value_or(0)) + " of " + std::to_string(all.size()));
    }
    std::shared_ptr<Journal> journal;
    Value section;
    Value id;
    ValueList all;
};

TEST_F(SignalCommandMapTest, a_dynamic_signal_injects_values_by_their_declared_types) {
    DynamicSignal signal({ValueType::string(), ValueType::int32()});
    map.mapSignal<DynamicCommand>(signal);
    signal.dispatch({Value("TOURNAMENTS"), Value(12), Value("extra")});
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"TOURNAMENTS 12 of 3"}));
}

TEST_F(SignalCommandMapTest, a_failing_command_is_reported_and_the_map_goes_on) {
    struct Failing {
        void execute() { throw std::runtime_error("command broke"); }
    };
    std::vector<std::string> reported;
    UncaughtErrors::setHook([&](const UncaughtError& e) { reported.push_back(e.message); });
    Signal<std::string> signal;
    map.mapSignal<Failing>(signal);
    map.mapSignal<EchoCommand>(signal);
    signal.dispatch("after");
    UncaughtErrors::setHook(nullptr);
    EXPECT_EQ(reported, (std::vector<std::string>{"command broke"}));
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"echo after"}));
}

TEST(SignalCommandMapLifetime, a_map_destroyed_before_its_signal_leaves_no_listener) {
    Signal<std::string> signal;
    {
        SignalCommandMap map(Injector::create());
        map.mapSignal<EchoCommand>(signal);
        EXPECT_EQ(signal.numListeners(), 1u);
    }
    EXPECT_EQ(signal.numListeners(), 0u);
    signal.dispatch("nobody");
}

}  // namespace
