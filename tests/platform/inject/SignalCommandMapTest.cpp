/*
 * Checks how a SignalCommandMap ties signals to command classes. A dispatch makes the guards and
 * then the command anew, fills them from the dispatched values and the context's injector, and
 * calls approve and execute. A refusal runs the fallback, if there is one. Commands and guards
 * write into a shared Journal, so its lines show what ran and in what order. Mappings are made
 * through template arguments or through CommandClass descriptors, and both forms must behave
 * alike.
 */
#include "platform/inject/SignalCommandMap.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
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
    // Balances constructions against destructions; 0 after a dispatch means the map kept no
    // command.
    static inline int alive = 0;
    RecordActionCommand() { ++alive; }
    ~RecordActionCommand() { --alive; }
    void inject(Injector& in) {
        in.fill(journal);
        in.fill(action);
        in.fill(count);
    }
    void execute() {
        // Counts per object, so a command reused for a second dispatch would log 2 at the end of
        // its line.
        ++executions;
        journal->lines.push_back(action->name + ":" + std::to_string(count) + ":" + std::to_string(executions));
    }
    std::shared_ptr<Journal> journal;
    std::shared_ptr<ActionData> action;
    // The start value differs from the dispatched ones, so a count that was not filled shows up in
    // the journal.
    int count = -1;
    int executions = 0;
};

using ActionSignal = Signal<std::shared_ptr<ActionData>, int, int>;

struct Fixture : ::testing::Test {
    // Declared before map, which is initialised from it; members are built in the order of
    // declaration.
    std::shared_ptr<Injector> injector = Injector::create();
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    SignalCommandMap map{injector};
    // Maps the journal without a name, so fill(journal) in a command gets the same object the test
    // reads.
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
    // The values are there for the commands of one dispatch; afterwards the context's own injector
    // must know neither type.
    EXPECT_FALSE(injector->hasMapping<ActionData>());
    EXPECT_FALSE(injector->hasMapping<int>());
}

TEST_F(SignalCommandMapTest, mapping_twice_runs_once_and_unmap_stops_it) {
    ActionSignal signal;
    map.mapSignal<RecordActionCommand>(signal);
    // The repeat adds no second listener: one dispatch gives one line, and a single unmap is
    // enough to silence the signal.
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
    // No test calls this; the map does, with the name it was given, which is why the name differs
    // from the default afterwards.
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
    // The other instance has the same command class, so a single "echo volume" also shows that the
    // two names do not trigger each other.
    injector->get<NamedSignal>("SaveSettingsSignal")->dispatch("volume");
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"echo volume"}));
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((map.unmapSignalClass<NamedSignal, EchoCommand>("SaveSettingsSignal")));
}

TEST_F(SignalCommandMapTest, an_existing_instance_under_the_name_is_kept) {
    auto mine = std::make_shared<NamedSignal>();
    // Whoever already holds this instance must go on hearing the same signal, so the map has to
    // adopt it rather than bind a new one.
    injector->mapInstance(mine, "GameInteractiveSignal");
    EXPECT_EQ((map.mapSignalClass<NamedSignal, EchoCommand>("GameInteractiveSignal")), mine);
}

struct DenyWhenBroke {
    // A guard is filled like a command and so can judge the dispatched value itself.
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
    // The names "String" and "int" come from the types the signal declares, while the request for
    // a ValueList without a name receives the whole list of dispatched values.
    void inject(Injector& in) {
        in.fill(journal);
        in.fill(section, "String");
        in.fill(id, "int");
        in.fill(all);
    }
    void execute() {
        // The fallbacks turn a value that was not injected into "?" or 0 in the journal line, so
        // the test fails on a comparison instead of reading an empty optional.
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
    // Three values for two declared types: the third gets no named key but still counts in the
    // list, hence "12 of 3".
    signal.dispatch({Value("TOURNAMENTS"), Value(12), Value("extra")});
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"TOURNAMENTS 12 of 3"}));
}

TEST_F(SignalCommandMapTest, a_failing_command_is_reported_and_the_map_goes_on) {
    struct Failing {
        // With neither inject nor any fields, this also shows that a command needs nothing but
        // execute.
        void execute() { throw std::runtime_error("command broke"); }
    };
    std::vector<std::string> reported;
    // The hook is set for the whole process and refers to the local vector, so it has to be taken
    // off before the test ends. The exception arrives here and does not leave dispatch, which lets
    // the second command run.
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
    // Had the destroyed map left its listener behind, this dispatch would call into an object that
    // no longer exists.
    signal.dispatch("nobody");
}

// Guarded mappings with a fallback. Each guard and command notes its creation, so the journal
// shows which classes were made for a dispatch and in what order.
struct Spin {
    std::string name;
    // The dispatched value itself steers the guards; Spin{"x"} leaves both approving.
    bool firstApproves = true;
    bool secondApproves = true;
};

template <int N>
struct SpinGuard {
    void inject(Injector& in) {
        in.fill(journal);
        in.fill(spin);
    }
    bool approve() const {
        // The line is written when the guard is asked, so a missing "G2" means the second guard's
        // answer was not wanted.
        journal->lines.push_back("G" + std::to_string(N));
        // Number 1 reads the first flag and any other number the second.
        return N == 1 ? spin->firstApproves : spin->secondApproves;
    }
    std::shared_ptr<Journal> journal;
    std::shared_ptr<Spin> spin;
};
using FirstGuard = SpinGuard<1>;
using SecondGuard = SpinGuard<2>;

struct SpinCommand {
    static inline int alive = 0;
    SpinCommand() { ++alive; }
    // An implicit copy would not raise alive but would lower it when destroyed, spoiling the
    // balance.
    SpinCommand(const SpinCommand&) = delete;
    ~SpinCommand() { --alive; }
    void inject(Injector& in) {
        in.fill(journal);
        in.fill(spin);
    }
    void execute() { journal->lines.push_back("spin " + spin->name + " #" + std::to_string(++runs)); }
    std::shared_ptr<Journal> journal;
    std::shared_ptr<Spin> spin;
    int runs = 0;
};

struct RefusedSpinCommand {
    void inject(Injector& in) {
        in.fill(journal);
        in.fill(spin);
    }
    void execute() { journal->lines.push_back("refused " + spin->name); }
    std::shared_ptr<Journal> journal;
    std::shared_ptr<Spin> spin;
};

using SpinSignal = Signal<std::shared_ptr<Spin>>;

// Runs the same rows through both ways of mapping. In the second row G1 approves and G2 refuses,
// so the fallback writes "refused x"; the third row has the same refusal but no fallback, and the
// journal ends after the guards.
TEST_F(SignalCommandMapTest, guards_and_a_fallback_decide_what_each_dispatch_runs) {
    struct Row {
        bool first, second, withFallback;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {true, true, true, {"G1", "G2", "spin x #1"}},
        {true, false, true, {"G1", "G2", "refused x"}},
        {true, false, false, {"G1", "G2"}},
        // The first refusal decides: the second guard is never made.
        {false, true, true, {"G1", "refused x"}},
    };
    for (bool descriptors : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(descriptors ? "descriptors " : "types ") + std::to_string(row.first) +
                         std::to_string(row.second) + std::to_string(row.withFallback));
            // Each row has its own signal while the map lives on in the fixture. Mapped is
            // expected every time, so the mapping of a signal that is gone must not count against
            // a later one, even one at the same address.
            SpinSignal signal;
            CommandMapResult result;
            if (descriptors) {
                // Stays empty for rows without a fallback, which tells the map to run nothing on a
                // refusal.
                std::optional<CommandClass> fallback;
                if (row.withFallback) fallback = CommandClass::of<RefusedSpinCommand>("RefusedSpinCommand");
                result = map.map(signal, CommandClass::of<SpinCommand>("SpinCommand"),
                                 {CommandClass::of<FirstGuard>(), CommandClass::of<SecondGuard>()}, fallback);
            } else if (row.withFallback) {
                result = map.mapSignalWithFallback<SpinCommand, RefusedSpinCommand, FirstGuard, SecondGuard>(signal);
            } else {
                result = map.mapSignal<SpinCommand, FirstGuard, SecondGuard>(signal);
            }
            EXPECT_EQ(result, CommandMapResult::Mapped);
            journal->lines.clear();
            signal.dispatch(std::make_shared<Spin>(Spin{"x", row.first, row.second}));
            EXPECT_EQ(journal->lines, row.expected);
            // A second dispatch makes every class anew: the command counts one run again.
            journal->lines.clear();
            signal.dispatch(std::make_shared<Spin>(Spin{"x", row.first, row.second}));
            EXPECT_EQ(journal->lines, row.expected);
            EXPECT_EQ(SpinCommand::alive, 0);
        }
    }
}

TEST_F(SignalCommandMapTest, a_command_class_maps_once_to_a_signal_until_it_is_unmapped) {
    SpinSignal signal;
    const CommandClass spin = CommandClass::of<SpinCommand>("SpinCommand");
    EXPECT_EQ(map.map(signal, spin), CommandMapResult::Mapped);
    // The same C++ class under another name or through its type is the same class.
    EXPECT_EQ(map.map(signal, CommandClass::of<SpinCommand>("other.SpinCommand")), CommandMapResult::AlreadyMapped);
    EXPECT_EQ(map.mapSignal<SpinCommand>(signal), CommandMapResult::AlreadyMapped);
    // Signal and command class alone form the key, so other guards do not make another mapping.
    EXPECT_EQ(map.map(signal, spin, {CommandClass::of<FirstGuard>()}), CommandMapResult::AlreadyMapped);
    EXPECT_TRUE(map.hasMapping(signal, spin));
    EXPECT_TRUE(map.hasSignalCommand<SpinCommand>(signal));
    // Another signal is another mapping.
    SpinSignal other;
    EXPECT_FALSE(map.hasMapping(other, spin));
    EXPECT_EQ(map.map(other, spin), CommandMapResult::Mapped);

    signal.dispatch(std::make_shared<Spin>(Spin{"once"}));
    // No "G1" comes before this line: the refused attempt with a guard did not alter the mapping
    // already there.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"spin once #1"}));
    EXPECT_TRUE(map.unmap(signal, spin));
    EXPECT_FALSE(map.unmap(signal, spin));
    EXPECT_FALSE(map.hasMapping(signal, spin));
    EXPECT_EQ(signal.numListeners(), 0u);
    EXPECT_EQ(map.map(signal, spin), CommandMapResult::Mapped);
}

// What a class can do decides its part: SpinGuard has approve but no execute, SpinCommand the
// reverse. The fallback and each guard of the list are checked too, and a refusal leaves neither a
// listener nor a mapping behind.
TEST_F(SignalCommandMapTest, classes_that_cannot_play_their_part_are_refused) {
    SpinSignal signal;
    const CommandClass command = CommandClass::of<SpinCommand>();
    const CommandClass guard = CommandClass::of<FirstGuard>();
    EXPECT_EQ(map.map(signal, guard), CommandMapResult::NotACommand);
    EXPECT_EQ(map.map(signal, command, {}, guard), CommandMapResult::NotACommand);
    EXPECT_EQ(map.map(signal, command, {guard, command}), CommandMapResult::NotAGuard);
    EXPECT_EQ(signal.numListeners(), 0u);
    EXPECT_FALSE(map.hasMapping(signal, command));
    // A descriptor names its class for messages; without a name it is the C++ name.
    EXPECT_NE(command.name().find("SpinCommand"), std::string::npos);
    EXPECT_THROW(guard.execute(*injector), Error);
}

// An exception is neither a yes nor a no. Treating it as a refusal would run the fallback and
// leave a "refused x" line; instead the error goes to the hook and the journal stays empty.
TEST_F(SignalCommandMapTest, a_throwing_guard_runs_neither_the_command_nor_the_fallback) {
    struct Throwing {
        bool approve() const { throw std::runtime_error("guard broke"); }
    };
    std::vector<std::string> reported;
    UncaughtErrors::setHook([&](const UncaughtError& e) { reported.push_back(e.message); });
    SpinSignal signal;
    map.mapSignalWithFallback<SpinCommand, RefusedSpinCommand, Throwing>(signal);
    signal.dispatch(std::make_shared<Spin>(Spin{"x"}));
    UncaughtErrors::setHook(nullptr);
    EXPECT_EQ(reported, (std::vector<std::string>{"guard broke"}));
    EXPECT_TRUE(journal->lines.empty());
}

}  // namespace
