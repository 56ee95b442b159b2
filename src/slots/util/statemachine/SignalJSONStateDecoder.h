#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/inject/CommandClass.h"
#include "platform/statemachine/StateDecoder.h"
#include "platform/statemachine/StatePhase.h"
#include "platform/value/Value.h"

namespace lumi {

class Injector;
class Object;
class ReflectRegistry;
class SignalCommandMap;
class VTGState;

// Turns a slot-flow definition (JSON) into VTGStates for the platform's state injector.
//
// Two layouts. The first: "initial" and "states", a list of state objects
//   {"name", "_type"?, "transitions"?: [{"action", "target"?}], "inject"?,
//    "entered"?, "enteringGuard"?, "exitingGuard"?, "tearDown"?, "cancelled"?}
// where "_type" is a class of the slot-flow-state group (SlotFlowStateClasses.h; a state
// without one is a VTGState), a transition without "target" goes to its action (the target is
// written into the definition), "inject" as the text "true" maps the state in the container
// as the SignalState named after it, and each phase lists command entries
//   {"classPath", "fallback"?, "guardClasses"?: [...]}
// bound to that phase's signal through the signal-command map. The second layout: "states"
// is a list of names and a top-level "transitions" lists {"from", "to", "name"?} ("name"
// defaults to "to"); each name becomes a VTGState with its transitions in list order.
//
// Command, guard and fallback classes must be registered with addClass first. A name in an
// entry matches a registered class written as its package and name joined by "." or by "::",
// or as its bare name.
//
// Every fault of a definition raises StateDecodeError and so ends the building of the
// machine: an unknown "_type", a fallback in a guard phase, unregistered classes (all of a
// state's named at once), a class mapped twice to one phase, and any value of the wrong kind.
// States decoded before the fault are let go, and so are the container mappings made for them.
class SignalJSONStateDecoder : public StateDecoder {
public:
    static constexpr std::string_view COMMAND_CLASS_NOT_REGISTERED = "These commands need to be added to the StateDecoder: ";
    static constexpr std::string_view COMMAND_CLASS_CAN_BE_MAPPED_ONCE_ONLY_TO_SAME_SIGNAL =
        "A command class can be mapped once only to the same signal: ";
    static constexpr std::string_view FALLBACK_NOT_ALLOWED = "Fallback commands can not be declared for this transition phase: ";

    // A class that command entries may name: its package, its bare name and the class.
    struct RegisteredClass {
        std::string package;
        std::string name;
        CommandClass type;

        // package + "." + name (the bare name without a package).
        std::string toString() const { return package.empty() ? name : package + "." + name; }
        bool matches(std::string_view written) const;
    };

    // One command entry of a phase as read from the definition.
    struct DecodedEntry {
        std::string commandClassName;
        std::string fallbackClassName;                             // empty when none is declared
        std::optional<std::vector<std::string>> guardClassNames;  // none when none are declared
        StatePhase phase = StatePhase::Entered;
        std::string error;  // why the entry cannot stand in its phase; empty when it can
    };

    // The command entries of one phase, in definition order.
    struct PhaseEntries {
        StatePhase phase = StatePhase::Entered;
        std::vector<DecodedEntry> entries;
    };

    // The registry resolves "_type" in the slot-flow-state group; the container receives
    // injected states; the command map binds the phase commands. The command map must outlive
    // the decoding; without one a definition with command entries is refused, and without a
    // container one that asks for "inject".
    SignalJSONStateDecoder(Value definition, std::shared_ptr<Injector> injector, SignalCommandMap* commandMap,
                           std::shared_ptr<const ReflectRegistry> registry);
    ~SignalJSONStateDecoder() override;

    void setData(Value definition);
    const Value& data() const { return definition_; }

    std::vector<std::shared_ptr<SignalState>> getStateList() override;
    bool isInitial(const std::string& stateName) const override;

    // One state object of the first layout: the state with its transitions, its phase commands
    // bound and, when asked, mapped in the container.
    std::shared_ptr<VTGState> decodeState(const Value& stateObject);
    // A VTGState of that name with the top-level transitions whose "from" is the name.
    std::shared_ptr<VTGState> decodeStateFromName(const std::string& name);

    // Registers a command, guard or fallback class; its name (CommandClass::name) is split at
    // its last "." or "::" into package and bare name. False when the class is registered already.
    bool addClass(const CommandClass& type);
    bool hasClass(std::string_view name) const { return getClass(name) != nullptr; }
    bool hasClass(const CommandClass& type) const { return getClass(type) != nullptr; }
    // The first registered class that matches, or null.
    const RegisteredClass* getClass(std::string_view name) const;
    const RegisteredClass* getClass(const CommandClass& type) const;

    // The names the last decoded state could not resolve.
    const std::vector<std::string>& errorNames() const { return errorNames_; }

    // Takes the states this decoder mapped in the container out of it again: for a build that
    // fails after the states were decoded.
    void withdrawInjectedStates();

    // Forgets the errors, the container, the command map, the definition and the registered
    // classes.
    void destroy();

private:
    std::shared_ptr<VTGState> createState(const Object& stateObject, const std::string& name);
    void defineTransitions(VTGState& state, const Object& stateObject);
    PhaseEntries readPhase(const Object& stateObject, StatePhase phase, const std::string& stateName) const;
    void mapPhase(VTGState& state, const PhaseEntries& phase);
    const RegisteredClass* resolve(const std::string& name);

    Value definition_;
    std::shared_ptr<Injector> injector_;
    SignalCommandMap* commandMap_;
    std::shared_ptr<const ReflectRegistry> registry_;
    std::vector<RegisteredClass> classes_;
    std::vector<std::string> errorNames_;
    struct Injected {
        std::string name;
        std::weak_ptr<SignalState> state;
    };
    std::vector<Injected> injected_;  // what this decoder mapped in the container
};

}  // namespace lumi
