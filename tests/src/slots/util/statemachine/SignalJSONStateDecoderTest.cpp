/*
 * Feeds small JSON definitions to the state decoder and checks the states, transitions, mappings
 * and error messages that come out. Most tests go through the fixture's build, which yields a
 * machine or throws StateDecodeError; others construct a decoder themselves and then get none of
 * the fixture's command classes unless they add them. The commands defined here write to one
 * shared journal, which the constructor maps in the injector, so a test fires an action and then
 * reads which commands ran and in what order. Tests with a table of rows make a new decoder or
 * machine per row where one is needed.
 */
#include "slots/util/statemachine/SignalJSONStateDecoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/json/JsonWriter.h"
#include "platform/statemachine/StateDecodeError.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "slots/states/slots/SlotsBaseSpinState.h"
#include "slots/states/slots/SlotsBigWinState.h"
#include "slots/states/slots/SlotsQuickStopRequestedState.h"
#include "slots/states/slots/SlotsShowPaylinesState.h"
#include "slots/util/statemachine/VTGState.h"
#include "src/slots/support/SlotFlowFixture.h"

namespace lumi {
namespace {

// What the test commands write: one line per run.
struct Journal {
    std::vector<std::string> lines;
};

// Gives a missing payload and a body that is no text different marks, so a failed journal
// comparison shows which of the two arrived.
std::string bodyOf(const std::shared_ptr<StatePayload>& payload) {
    if (!payload) return "(no payload)";
    auto text = payload->body().asString();
    return text ? std::string(*text) : "(no body)";
}

// The one command here that asks for the payload. With an action payload of "first" it writes
// "command first", which proves that the payload of that firing reached it.
struct EnteredCommand {
    std::shared_ptr<Journal> journal;
    std::shared_ptr<StatePayload> payload;
    // Has to run before execute, which uses the journal without a null check. Both members are
    // filled by type.
    void inject(Injector& in) {
        in.fill(journal);
        in.fill(payload);
    }
    void execute() { journal->lines.push_back("command " + bodyOf(payload)); }
};
// Takes no payload and writes a fixed line, so it can mark a phase where only the fact and the
// order of a run matter.
struct OtherCommand {
    std::shared_ptr<Journal> journal;
    void inject(Injector& in) { in.fill(journal); }
    void execute() { journal->lines.push_back("other"); }
};
// Its line differs from that of EnteredCommand, so the journal tells whether the command or its
// fallback ran.
struct FallbackCommand {
    std::shared_ptr<Journal> journal;
    void inject(Injector& in) { in.fill(journal); }
    void execute() { journal->lines.push_back("fallback"); }
};
// Has approve but no execute, so it can serve as a guard only; the fault table names it as a
// command to get the "is no command" message.
struct Refuses {
    bool approve() { return false; }
};
// The counterpart that lets a command pass. Like Refuses it needs nothing injected.
struct Approves {
    bool approve() { return true; }
};

class SignalJSONStateDecoderTest : public testing::SlotFlowFixture {
protected:
    SignalJSONStateDecoderTest() {
        // The member initializer of the journal has run by now, so the mapped instance is the one
        // the tests read. The commands ask for it by this type.
        injector->mapInstance(journal);
        // Kept as a function because no decoder exists yet at this point; the registration needs
        // one to work on.
        registerClasses = [](SignalJSONStateDecoder& d) {
            // The names use the three written forms on purpose: a dotted package here, "::" before
            // OtherCommand and a bare name for FallbackCommand. Definitions below refer to them in
            // other forms than the registered one.
            d.addClass(CommandClass::of<EnteredCommand>("commands.slots.EnteredCommand"));
            d.addClass(CommandClass::of<OtherCommand>("commands.slots::OtherCommand"));
            d.addClass(CommandClass::of<FallbackCommand>("FallbackCommand"));
            d.addClass(CommandClass::of<Refuses>("guards.Refuses"));
            d.addClass(CommandClass::of<Approves>("guards.Approves"));
        };
    }

    // The message a definition's build fails with; empty when it builds.
    std::string buildError(std::string_view definition) {
        try {
            build(definition);
        } catch (const StateDecodeError& e) {
            // Only this type is turned into a message. An exception of another type leaves the
            // function and fails the test.
            return e.what();
        }
        // No message means that the build succeeded. The machine was a temporary and is gone by
        // now.
        return "";
    }

    // Shared with the commands through the injector. Tests may clear its lines, but putting
    // another Journal here would leave the commands writing to the old one.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(SignalJSONStateDecoderTest, a_transition_without_target_goes_to_its_action_and_the_definition_says_so_afterwards) {
    // State "a" covers a push without target, an action with a target of its own, and RETURN
    // without target. The first and last get their action as target, with the "@" kept; the second
    // keeps "c".
    const Value definition = json(R"({"initial": "a", "states": [
        {"name": "a", "transitions": [{"action": "@b"}, {"action": "b", "target": "c"}, {"action": "RETURN"}]},
        {"name": "b"}, {"name": "c"}]})");
    SignalJSONStateDecoder decoder(definition, injector, &commandMap, registry);
    const auto states = decoder.getStateList();
    ASSERT_EQ(states.size(), 3u);
    const std::vector<SignalState::Transition>& t = states[0]->transitions();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].action, "@b");
    EXPECT_EQ(t[0].target, "@b");
    EXPECT_EQ(t[1].target, "c");
    EXPECT_EQ(t[2].target, "RETURN");
    // The decoder fills the missing targets into the definition's own objects, and this value
    // shares them, so the change shows here although the variable is const. Whoever decodes a
    // definition must expect it to be altered.
    EXPECT_EQ(json::write(definition.asObject()->get("states").asArray()->at(0)),
              R"({"name":"a","transitions":[{"action":"@b","target":"@b"},{"action":"b","target":"c"},)"
              R"({"action":"RETURN","target":"RETURN"}]})");
    EXPECT_TRUE(states[1]->transitions().empty()) << "a state without a list has no transitions";
    EXPECT_TRUE(decoder.isInitial("a"));
    EXPECT_FALSE(decoder.isInitial("b"));
}

TEST_F(SignalJSONStateDecoderTest, the_state_class_comes_from_type_in_any_of_its_written_forms) {
    struct Row {
        const char* type;  // none: no "_type"
        // A reference, since type_info can not be copied. The objects that typeid refers to live
        // until the program ends.
        const std::type_info& made;
    };
    const Row rows[] = {
        {nullptr, typeid(VTGState)},
        {"states.slots.SlotsBigWinState", typeid(SlotsBigWinState)},
        {"states.slots::SlotsBigWinState", typeid(SlotsBigWinState)},
        {"SlotsBigWinState", typeid(SlotsBigWinState)},
        {"states.slots.SlotsBaseSpinState", typeid(SlotsBaseSpinState)},
        {"states.slots.SlotsQuickStopRequestedState", typeid(SlotsQuickStopRequestedState)},
        {"states.slots.SlotsShowPaylinesState", typeid(SlotsShowPaylinesState)},
        {"util.statemachine.VTGState", typeid(VTGState)},
    };
    for (const Row& row : rows) {
        // Without a type the text becomes {"name": "big_win"}; with one, a "_type" member follows
        // the name. The name stays "big_win" for each row, so the class can not have been chosen
        // by it.
        const std::string typeMember = row.type ? std::string(R"(, "_type": ")") + row.type + "\"" : "";
        SignalJSONStateDecoder decoder(json(R"({"name": "big_win")" + typeMember + "}"), injector, &commandMap, registry);
        // Here the whole definition is a single state object, so it is decoded directly, without a
        // "states" list around it.
        const auto state = decoder.decodeState(decoder.data());
        ASSERT_TRUE(state) << (row.type ? row.type : "no _type");
        // Dereferencing makes typeid report the class of the object made, not the declared pointer
        // type. The assertion above keeps a null pointer from getting here.
        EXPECT_EQ(typeid(*state), row.made) << (row.type ? row.type : "no _type");
        EXPECT_EQ(state->name(), "big_win") << "named by \"name\"";
    }
}

TEST_F(SignalJSONStateDecoderTest, only_the_text_true_maps_a_state_in_the_container_under_its_name) {
    auto machine = build(R"({"initial": "a", "states": [
        {"name": "a", "inject": "true"}, {"name": "b", "inject": true}, {"name": "c", "inject": "false"}]})");
    // The mapping is made for the base type SignalState with the state's name as key, whatever
    // class was built. Code that asks for the state has to use the same pair.
    EXPECT_EQ(injector->get<SignalState>("a"), machine->getState("a"));
    EXPECT_FALSE(injector->hasMapping<SignalState>("b")) << "the boolean does not map";
    EXPECT_FALSE(injector->hasMapping<SignalState>("c"));
}

TEST_F(SignalJSONStateDecoderTest, the_second_layout_builds_one_plain_state_per_name_with_its_transitions_in_list_order) {
    // In this layout "states" holds bare names and the transitions stand in one list beside it,
    // each with its "from" state. A missing "name" falls back to "to".
    auto machine = build(R"({"initial": "b", "states": ["a", "b"], "transitions": [
        {"from": "b", "to": "a"}, {"from": "a", "to": "b", "name": "back"}, {"from": "b", "to": "b", "name": "stay"}]})");
    ASSERT_EQ(machine->stateCount(), 2u);
    EXPECT_EQ(machine->currentStateName(), "b");
    const auto a = machine->getState("a");
    const auto b = machine->getState("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(typeid(*a), typeid(VTGState));
    // Entries 0 and 2 of the list start from "b", so they become its transitions 0 and 1; the
    // entry for "a" between them does not disturb their order.
    ASSERT_EQ(b->transitions().size(), 2u);
    EXPECT_EQ(b->transitions()[0].action, "a") << "\"name\" defaults to \"to\"";
    EXPECT_EQ(b->transitions()[0].target, "a");
    EXPECT_EQ(b->transitions()[1].action, "stay");
    ASSERT_EQ(a->transitions().size(), 1u);
    EXPECT_EQ(a->transitions()[0].action, "back");
    EXPECT_EQ(a->transitions()[0].target, "b");
    // From "b" the defaulted action "a" leads to "a", and "back" leads home again, so the names
    // work as actions and are not just stored.
    EXPECT_TRUE(machine->controller()->action("a").done());
    EXPECT_TRUE(machine->controller()->action("back").done());
    EXPECT_EQ(machine->currentStateName(), "b");
}

TEST_F(SignalJSONStateDecoderTest, registered_classes_match_by_dotted_colon_or_bare_name_or_as_the_class) {
    // Registering and finding classes needs neither a definition nor an injector, command map or
    // registry, so empty ones will do.
    SignalJSONStateDecoder decoder(Value(), nullptr, nullptr, nullptr);
    const CommandClass entered = CommandClass::of<EnteredCommand>("commands.slots.EnteredCommand");
    EXPECT_TRUE(decoder.addClass(entered));
    EXPECT_FALSE(decoder.addClass(entered)) << "registered already";
    // The class itself decides whether it is registered already. A second name for it is refused
    // and does not become an alias.
    EXPECT_FALSE(decoder.addClass(CommandClass::of<EnteredCommand>("other.Name"))) << "the same class under another name";
    EXPECT_TRUE(decoder.addClass(CommandClass::of<OtherCommand>("commands.slots::OtherCommand")));
    EXPECT_TRUE(decoder.addClass(CommandClass::of<FallbackCommand>("FallbackCommand")));

    struct Row {
        const char* written;
        const char* found;  // the registered class's package "." name, or none
    };
    // A written name matches by full package and name, with "." or "::" between them, or by the
    // bare name. Part of a package ("slots.EnteredCommand"), a single colon, other letter case, a
    // leading dot and an empty text find nothing.
    const Row rows[] = {
        {"commands.slots.EnteredCommand", "commands.slots.EnteredCommand"},
        {"commands.slots::EnteredCommand", "commands.slots.EnteredCommand"},
        {"EnteredCommand", "commands.slots.EnteredCommand"},
        {"commands.slots.OtherCommand", "commands.slots.OtherCommand"},
        {"commands.slots::OtherCommand", "commands.slots.OtherCommand"},
        {"OtherCommand", "commands.slots.OtherCommand"},
        {"FallbackCommand", "FallbackCommand"},
        {"slots.EnteredCommand", nullptr},
        {"commands.EnteredCommand", nullptr},
        {"commands.slots:EnteredCommand", nullptr},
        {"commands.slots.EnteredCommandX", nullptr},
        {"enteredcommand", nullptr},
        {".FallbackCommand", nullptr},
        {"", nullptr},
    };
    for (const Row& row : rows) {
        const auto* found = decoder.getClass(row.written);
        // The dotted form is compared for OtherCommand too, although it was registered with "::",
        // so both separators end up as one.
        EXPECT_EQ(found ? found->toString() : "none", row.found ? row.found : "none") << row.written;
        EXPECT_EQ(decoder.hasClass(row.written), row.found != nullptr) << row.written;
    }
    EXPECT_TRUE(decoder.hasClass(entered));
    // Not registered on this decoder, because the fixture's registration was not applied to it.
    EXPECT_FALSE(decoder.hasClass(CommandClass::of<Refuses>()));
}

TEST_F(SignalJSONStateDecoderTest, phase_commands_run_anew_on_every_firing_with_the_payload) {
    auto machine = build(R"({"initial": "a", "states": [
        {"name": "a", "transitions": [{"action": "b"}],
         "exitingGuard": [{"classPath": "commands.slots::OtherCommand"}]},
        {"name": "b", "transitions": [{"action": "a"}],
         "entered": [{"classPath": "EnteredCommand"}, {"classPath": "commands.slots.OtherCommand"}]}]})");
    // Leaving "a" writes "other" from its exiting guard phase, then entering "b" writes "command
    // first" and "other", in the order of the entries.
    machine->controller()->action("b", Value("first"));
    // Writes nothing, since neither the exit of "b" nor the entry of "a" has commands. It only
    // brings the machine back so that "b" can be entered again.
    machine->controller()->action("a");
    machine->controller()->action("b", Value("second"));
    // Two firings of three lines each. The second carries "second", so the command did not keep
    // the payload of its first run.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"other", "command first", "other", "other", "command second",
                                                       "other"}));
}

TEST_F(SignalJSONStateDecoderTest, guards_decide_whether_the_command_or_its_fallback_runs) {
    struct Row {
        const char* entry;
        std::vector<std::string> ran;
    };
    // One refusal among several guards is enough to stop the command, and without a fallback
    // nothing runs at all. An empty guard list counts as no guards. Without guards a fallback is
    // never used, and its name is not even looked up, so an unregistered one does no harm.
    const Row rows[] = {
        {R"({"classPath": "EnteredCommand", "guardClasses": ["guards.Approves"]})", {"command x"}},
        {R"({"classPath": "EnteredCommand", "guardClasses": ["guards.Approves", "guards.Refuses"]})", {}},
        {R"({"classPath": "EnteredCommand", "guardClasses": ["Refuses"], "fallback": "FallbackCommand"})", {"fallback"}},
        {R"({"classPath": "EnteredCommand", "guardClasses": [], "fallback": "FallbackCommand"})", {"command x"}},
        {R"({"classPath": "EnteredCommand", "fallback": "FallbackCommand"})", {"command x"}},
        {R"({"classPath": "EnteredCommand", "fallback": "NotRegisteredButIgnored"})", {"command x"}},
    };
    for (const Row& row : rows) {
        // The rows share the fixture's journal, so lines of the previous row would otherwise count
        // for this one.
        journal->lines.clear();
        auto machine = build(std::string(R"({"initial": "a", "states": [{"name": "a", "transitions": [{"action": "b"}]},
            {"name": "b", "entered": [)") + row.entry + "]}]}");
        machine->controller()->action("b", Value("x"));
        EXPECT_EQ(journal->lines, row.ran) << row.entry;
    }
}

TEST_F(SignalJSONStateDecoderTest, every_fault_of_a_definition_fails_the_build_with_its_message) {
    struct Row {
        const char* state;      // the second state object of the definition
        const char* beginning;  // how the message starts
    };
    // Unregistered names are gathered over the phases and reported together, each once: A, A and B
    // with fallback A give "A,B". Double mappings are found by class, so "EnteredCommand" and its
    // dotted form collide, and a guard on one of them makes no difference. The shape of an entry
    // is reported ahead of unknown names: a guard given as 3 wins over the unregistered "A". A
    // registered command is not accepted as a state class.
    const Row rows[] = {
        {R"({"name": "b", "enteringGuard": [{"classPath": "EnteredCommand", "fallback": "FallbackCommand"}]})",
         "Fallback commands can not be declared for this transition phase: "},
        {R"({"name": "b", "exitingGuard": [{"classPath": "EnteredCommand", "guardClasses": ["Approves"],
             "fallback": "FallbackCommand"}]})",
         "Fallback commands can not be declared for this transition phase: "},
        {R"({"name": "b", "entered": [{"classPath": "Nowhere1"}], "cancelled": [{"classPath": "EnteredCommand",
             "guardClasses": ["Nowhere2", "Approves"]}]})",
         "These commands need to be added to the StateDecoder: Nowhere1,Nowhere2"},
        {R"({"name": "b", "tearDown": [{"classPath": "A"}, {"classPath": "A"}, {"classPath": "B",
             "guardClasses": ["Refuses"], "fallback": "A"}]})",
         "These commands need to be added to the StateDecoder: A,B"},
        {R"({"name": "b", "entered": [{"classPath": "Nowhere", "guardClasses": ["Approves"], "fallback": "FallbackCommand"}]})",
         "These commands need to be added to the StateDecoder: Nowhere"},
        {R"({"name": "b", "entered": [{"classPath": "EnteredCommand"}, {"classPath": "commands.slots.EnteredCommand"}]})",
         "A command class can be mapped once only to the same signal: "},
        {R"({"name": "b", "entered": [{"classPath": "OtherCommand"}, {"classPath": "OtherCommand",
             "guardClasses": ["Approves"]}]})",
         "A command class can be mapped once only to the same signal: "},
        {R"({"name": "b", "entered": [{"classPath": "Refuses"}]})", "State \"b\": Refuses (or its fallback) is no command"},
        {R"({"name": "b", "entered": [{"classPath": "EnteredCommand", "guardClasses": ["OtherCommand"]}]})",
         "State \"b\": a guard of EnteredCommand is no guard"},
        {R"({"name": "b", "_type": "states.slots.NoSuchState"})", "State \"b\" names the class \"states.slots.NoSuchState\""},
        {R"({"name": "b", "_type": "EnteredCommand"})", "State \"b\" names the class \"EnteredCommand\""},
        {R"({"name": "b", "_type": 7})", "State \"b\": \"_type\" is not a text"},
        {R"({"_type": "SlotsBigWinState"})", "A state of the definition has no \"name\""},
        {R"("b")", "A state of the definition is not an object"},
        {R"({"name": "b", "transitions": {"action": "a"}})", "State \"b\": \"transitions\" is not a list"},
        {R"({"name": "b", "transitions": [{"target": "a"}]})", "State \"b\", transition 0 has no \"action\""},
        {R"({"name": "b", "transitions": [{"action": "a"}, {"action": "a", "target": "b"}]})",
         "State \"b\" defines the action \"a\" twice"},
        {R"({"name": "b", "entered": [{"fallback": "A"}]})", "State \"b\", phase \"entered\", entry 0 has no \"classPath\""},
        {R"({"name": "b", "entered": {"classPath": "A"}})", "State \"b\", phase \"entered\": \"entered\" is not a list"},
        {R"({"name": "b", "entered": [{"classPath": "A", "guardClasses": [3]}]})",
         "State \"b\", phase \"entered\", entry 0: guard 0 is not a class name"},
    };
    for (const Row& row : rows) {
        // The first state is valid and is the initial one, so the message can only come from the
        // second state under test.
        const std::string definition = std::string(R"({"initial": "a", "states": [{"name": "a"}, )") + row.state + "]}";
        const std::string message = buildError(definition);
        // Only the beginning is compared, as some messages go on with details. A build that
        // succeeds gives an empty text, which matches none of the beginnings, so a missing error
        // fails the row as well.
        EXPECT_EQ(message.substr(0, std::string_view(row.beginning).size()), row.beginning) << row.state << "\n" << message;
    }
}

TEST_F(SignalJSONStateDecoderTest, a_fallback_in_the_entered_cancelled_or_tear_down_phase_is_accepted) {
    // The three phases that accept a fallback. The entering and exiting guard phases refuse the
    // same kind of entry, as the fault table shows.
    for (const char* phase : {"entered", "cancelled", "tearDown"}) {
        EXPECT_EQ(buildError(std::string(R"({"initial": "a", "states": [{"name": "a", ")") + phase +
                             R"(": [{"classPath": "EnteredCommand", "guardClasses": ["Approves"], "fallback": "FallbackCommand"}]}]})"),
                  "")
            << phase;
    }
}

TEST_F(SignalJSONStateDecoderTest, a_definition_that_is_no_state_list_fails_the_build) {
    struct Row {
        const char* definition;
        const char* message;
    };
    // Faults of the definition as a whole, compared with the full message. Indexes count from 0,
    // so the 5 after "a" is state 1. In the last row the state itself is sound; only the initial
    // name fits none of the states.
    const Row rows[] = {
        {R"([])", "The state definition is not an object"},
        {R"({"initial": "a"})", "The state definition has no \"states\" list"},
        {R"({"initial": "a", "states": {"name": "a"}})", "The state definition: \"states\" is not a list"},
        {R"({"initial": "a", "states": ["a", 5], "transitions": []})", "State 1 of the definition is not a name"},
        {R"({"initial": "a", "states": ["a"], "transitions": [{"from": "a"}]})", "Transition 0 of the definition has no \"to\""},
        {R"({"initial": "a", "states": ["a"], "transitions": ["a"]})", "Transition 0 of the definition is not an object"},
        {R"({"initial": "z", "states": [{"name": "a"}]})", "None of the decoded states is the initial state"},
    };
    for (const Row& row : rows) EXPECT_EQ(buildError(row.definition), row.message) << row.definition;
}

TEST_F(SignalJSONStateDecoderTest, a_refused_build_leaves_no_scheduler_and_no_injected_state_behind) {
    // The broken state comes last, after "a" and "b" have asked to be mapped, so the failure
    // strikes when there is something to undo.
    EXPECT_NE(buildError(R"({"initial": "a", "states": [{"name": "a", "inject": "true"},
        {"name": "b", "inject": "true"}, {"name": "c", "entered": [{"classPath": "Nowhere"}]}]})"),
              "");
    EXPECT_NE(buildError(R"({"initial": "nowhere", "states": [{"name": "a", "inject": "true"}]})"), "")
        << "a failure after decoding, in the state injector";
    for (const char* name : {"a", "b", "c"}) {
        // A state's scheduler is looked up by the state's name, just like its mapping, so one loop
        // can check both kinds of leftovers.
        EXPECT_EQ(scheduler->getMiniProcessManager(name), nullptr) << name;
        EXPECT_FALSE(injector->hasMapping<SignalState>(name)) << name;
    }
}

TEST_F(SignalJSONStateDecoderTest, a_withdrawal_leaves_a_mapping_that_someone_else_made_since) {
    SignalJSONStateDecoder decoder(json(R"({"initial": "a", "states": [{"name": "a", "inject": "true"}]})"), injector,
                                   &commandMap, registry);
    const auto states = decoder.getStateList();
    auto replacement = std::make_shared<VTGState>("a2");
    // Takes over the key that the decoded state asked for: the same type and the same name, but
    // another instance.
    injector->mapInstance<SignalState>(replacement, "a");
    // Removing by name alone would delete the replacement too. The withdrawal must take back a
    // mapping only while it still leads to the decoder's own state.
    decoder.withdrawInjectedStates();
    EXPECT_EQ(injector->get<SignalState>("a"), replacement);
}

TEST_F(SignalJSONStateDecoderTest, destroy_forgets_the_definition_and_the_classes) {
    SignalJSONStateDecoder decoder(json(R"({"initial": "a", "states": [{"name": "a"}]})"), injector, &commandMap, registry);
    decoder.addClass(CommandClass::of<EnteredCommand>("commands.slots.EnteredCommand"));
    // Until here the class was registered and "a" was the initial state, so the checks below see
    // the effect of destroy and not an empty start.
    decoder.destroy();
    EXPECT_FALSE(decoder.hasClass("EnteredCommand"));
    EXPECT_FALSE(decoder.isInitial("a"));
    // A destroyed decoder throws on decoding, the same type as for a faulty definition, and does
    // not return an empty list.
    EXPECT_THROW(decoder.getStateList(), StateDecodeError);
}

}  // namespace
}  // namespace lumi
