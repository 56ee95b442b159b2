/*
 * Turns a parsed JSON value into flow states and binds their phase commands. getStateList picks
 * one of two decoding paths for the entire list. The fuller path, decodeState, builds the state
 * and its transitions, reads its phases into plain entries, and only then resolves class names and
 * binds commands. Names are looked up among the classes added by addClass, so registration has to
 * come before decoding. Unresolved names collect in errorNames_ across a state's phases and are
 * raised together. Container mappings are recorded in injected_, which lets withdrawInjectedStates
 * undo them.
 */
#include "slots/util/statemachine/SignalJSONStateDecoder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/inject/Injector.h"
#include "platform/inject/SignalCommandMap.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/statemachine/StateDecodeError.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "slots/util/statemachine/SlotFlowStateClasses.h"
#include "slots/util/statemachine/VTGState.h"

namespace lumi {
namespace {

// Fixes the order in which a state's phases are read and bound, and with it the order of names in
// the message about unregistered classes.
constexpr std::array<StatePhase, 5> kPhaseOrder = {StatePhase::Entered, StatePhase::EnteringGuard,
                                                   StatePhase::ExitingGuard, StatePhase::TearDown,
                                                   StatePhase::Cancelled};

[[noreturn]] void fail(const std::string& message) { throw StateDecodeError(message); }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The member as a text; absent gives none, any other kind fails.
std::optional<std::string> optionalText(const Object& object, std::string_view key, const std::string& where) {
    // An explicit null counts as absent. An empty text is passed on as it is, so callers that need
    // content go through requiredText.
    const Value* v = object.find(key);
    if (!v || v->isNullish()) return std::nullopt;
    auto text = v->asString();
    if (!text) fail(where + ": " + quoted(key) + " is not a text");
    return std::string(*text);
}

// Absent, null and empty fail with the same message; a value of another kind fails earlier, inside
// optionalText, with its own.
std::string requiredText(const Object& object, std::string_view key, const std::string& where) {
    std::optional<std::string> text = optionalText(object, key, where);
    if (!text || text->empty()) fail(where + " has no " + quoted(key));
    return *text;
}

// The member as a list; absent gives none, any other kind fails.
Ref<Array> optionalList(const Object& object, std::string_view key, const std::string& where) {
    const Value* v = object.find(key);
    if (!v || v->isNullish()) return {};
    Ref<Array> list = v->asArray();
    if (!list) fail(where + ": " + quoted(key) + " is not a list");
    return list;
}

Ref<Object> requiredObject(const Value& value, const std::string& what) {
    Ref<Object> object = value.asObject();
    if (!object) fail(what + " is not an object");
    return object;
}

// The five calls are all compiled for one fn, so it has to accept whatever each accessor returns;
// mapPhase meets this with a generic lambda.
template <typename F>
void withPhaseSignal(SignalState& state, StatePhase phase, F&& fn) {
    switch (phase) {
        case StatePhase::Entered: fn(state.entered()); return;
        case StatePhase::EnteringGuard: fn(state.enteringGuard()); return;
        case StatePhase::ExitingGuard: fn(state.exitingGuard()); return;
        case StatePhase::TearDown: fn(state.tearDown()); return;
        case StatePhase::Cancelled: fn(state.cancelled()); return;
    }
}

bool isGuardPhase(StatePhase phase) { return phase == StatePhase::EnteringGuard || phase == StatePhase::ExitingGuard; }

}  // namespace

// With package "a.b" and name "C", this accepts "C", "a.b.C" (3 + 1 + 1 characters) and "a.b::C"
// (3 + 2 + 1). The length is compared first, which keeps the index and the substr positions after
// it within the text. A partly written package such as "b.C" does not match.
bool SignalJSONStateDecoder::RegisteredClass::matches(std::string_view written) const {
    if (written == name) return true;
    if (package.empty()) return false;
    const std::size_t p = package.size();
    if (written.size() == p + 1 + name.size() && written.substr(0, p) == package && written[p] == '.' &&
        written.substr(p + 1) == name)
        return true;
    return written.size() == p + 2 + name.size() && written.substr(0, p) == package && written.substr(p, 2) == "::" &&
           written.substr(p + 2) == name;
}

SignalJSONStateDecoder::SignalJSONStateDecoder(Value definition, std::shared_ptr<Injector> injector,
                                               SignalCommandMap* commandMap,
                                               std::shared_ptr<const ReflectRegistry> registry)
    : definition_(std::move(definition)),
      injector_(std::move(injector)),
      commandMap_(commandMap),
      registry_(std::move(registry)) {}

SignalJSONStateDecoder::~SignalJSONStateDecoder() = default;

void SignalJSONStateDecoder::setData(Value definition) { definition_ = std::move(definition); }

std::vector<std::shared_ptr<SignalState>> SignalJSONStateDecoder::getStateList() {
    std::vector<std::shared_ptr<SignalState>> states;
    try {
        Ref<Object> top = requiredObject(definition_, "The state definition");
        Ref<Array> list = optionalList(*top, "states", "The state definition");
        if (!list) fail("The state definition has no \"states\" list");
        // The presence of a top-level "transitions" settles the layout once for the list, so names
        // and state objects cannot be mixed in one definition.
        const bool byName = top->has("transitions");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Value& entry = list->at(i);
            if (byName) {
                auto name = entry.asString();
                if (!name || name->empty()) fail("State " + std::to_string(i) + " of the definition is not a name");
                states.push_back(decodeStateFromName(std::string(*name)));
            } else {
                states.push_back(decodeState(entry));
            }
        }
    } catch (...) {
        // Earlier states may already be mapped in the container when a later one fails: with
        // states 0 and 1 injected and state 2 refused, both mappings are taken out before the
        // exception goes on to the caller.
        withdrawInjectedStates();
        throw;
    }
    return states;
}

// A definition that is no object gives false here instead of the exception getStateList would
// raise.
bool SignalJSONStateDecoder::isInitial(const std::string& stateName) const {
    Ref<Object> top = definition_.asObject();
    if (!top) return false;
    auto initial = top->get("initial").asString();
    return initial && *initial == stateName;
}

std::shared_ptr<VTGState> SignalJSONStateDecoder::decodeState(const Value& stateObject) {
    errorNames_.clear();
    Ref<Object> object = requiredObject(stateObject, "A state of the definition");
    const std::string name = requiredText(*object, "name", "A state of the definition");
    std::shared_ptr<VTGState> state = createState(*object, name);
    defineTransitions(*state, *object);

    std::vector<PhaseEntries> phases;
    for (StatePhase phase : kPhaseOrder) phases.push_back(readPhase(*object, phase, name));
    // Binding starts only after the phases have all been read, so a value of the wrong kind in the
    // last phase is found before a command is bound. mapPhase skips entries with unresolved names
    // instead of throwing, which is what lets the message below list them together, for example
    // "A,B".
    for (const PhaseEntries& phase : phases) mapPhase(*state, phase);
    if (!errorNames_.empty()) {
        std::string names;
        for (const std::string& n : errorNames_) names += (names.empty() ? "" : ",") + n;
        fail(std::string(COMMAND_CLASS_NOT_REGISTERED) + names);
    }

    // Mapped once the state has decoded whole, so that a refused state leaves nothing behind.
    const Value* inject = object->find("inject");
    // Only the exact text "true" asks for the mapping; another text leaves the state out of the
    // container.
    if (inject && inject->asString() == std::optional<std::string_view>("true")) {
        if (!injector_) fail("State " + quoted(name) + " asks to be injected, but the decoder has no container");
        injector_->mapInstance<SignalState>(state, name);
        injected_.push_back(Injected{name, state});
    }
    return state;
}

// Goes through the entire top-level list for each name. {"from": "a", "to": "b"} gives state "a"
// an action "b" leading to "b"; with "name": "go" the action is "go" instead. An entry without
// "from" fails whichever state is being decoded, while "to" and "name" are read only on entries
// that match. Phase commands, "_type" and "inject" play no part in this layout.
std::shared_ptr<VTGState> SignalJSONStateDecoder::decodeStateFromName(const std::string& name) {
    auto state = std::make_shared<VTGState>(name);
    Ref<Object> top = requiredObject(definition_, "The state definition");
    Ref<Array> transitions = optionalList(*top, "transitions", "The state definition");
    if (!transitions) return state;
    for (std::size_t i = 0; i < transitions->size(); ++i) {
        const std::string where = "Transition " + std::to_string(i) + " of the definition";
        Ref<Object> t = requiredObject(transitions->at(i), where);
        if (requiredText(*t, "from", where) != name) continue;
        const std::string to = requiredText(*t, "to", where);
        const std::string action = optionalText(*t, "name", where).value_or(to);
        if (!state->defineTrans(action, to)) fail("State " + quoted(name) + " defines the action " + quoted(action) + " twice");
    }
    return state;
}

// The state's name is the one constructor argument handed to the registry, so a class named by
// "_type" has to be creatable from a single text. The cast then rejects an object that was created
// but is no VTGState.
std::shared_ptr<VTGState> SignalJSONStateDecoder::createState(const Object& stateObject, const std::string& name) {
    const std::optional<std::string> type = optionalText(stateObject, "_type", "State " + quoted(name));
    if (!type) return std::make_shared<VTGState>(name);
    if (!registry_) fail("State " + quoted(name) + " names the class " + quoted(*type) + ", but the decoder has no class registry");
    ReflectResult made = registry_->create(kSlotFlowStates, *type, {Value(name)});
    if (!made.ok()) {
        fail("State " + quoted(name) + " names the class " + quoted(*type) + ", which is no slot-flow state class: " +
             made.message());
    }
    std::shared_ptr<VTGState> state = registry_->cast<VTGState>(made.value());
    if (!state) fail("State " + quoted(name) + ": the class " + quoted(*type) + " made no slot-flow state");
    return state;
}

// {"action": "spin"} leads to the state "spin". Although stateObject is const, the transition
// objects inside it are changed when a target is defaulted; decoding the same definition again
// finds the target in place and gives the same transition. An action may appear once per state,
// even if both entries name the same target.
void SignalJSONStateDecoder::defineTransitions(VTGState& state, const Object& stateObject) {
    const std::string where = "State " + quoted(state.name());
    Ref<Array> transitions = optionalList(stateObject, "transitions", where);
    if (!transitions) return;
    for (std::size_t i = 0; i < transitions->size(); ++i) {
        const std::string at = where + ", transition " + std::to_string(i);
        Ref<Object> t = requiredObject(transitions->at(i), at);
        const std::string action = requiredText(*t, "action", at);
        std::optional<std::string> target = optionalText(*t, "target", at);
        if (!target) {
            // Written back, so that the definition reads as the machine was built.
            target = action;
            t->set("target", Value(action));
        }
        if (!state.defineTrans(action, *target)) fail(where + " defines the action " + quoted(action) + " twice");
    }
}

// Only reads and checks the shape of the entries; class names stay plain text until mapPhase
// resolves them.
SignalJSONStateDecoder::PhaseEntries SignalJSONStateDecoder::readPhase(const Object& stateObject, StatePhase phase,
                                                                       const std::string& stateName) const {
    PhaseEntries result{phase, {}};
    const std::string where = "State " + quoted(stateName) + ", phase " + quoted(statePhaseName(phase));
    Ref<Array> list = optionalList(stateObject, statePhaseName(phase), where);
    if (!list) return result;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = where + ", entry " + std::to_string(i);
        Ref<Object> e = requiredObject(list->at(i), at);
        DecodedEntry entry;
        entry.phase = phase;
        entry.commandClassName = requiredText(*e, "classPath", at);
        entry.fallbackClassName = optionalText(*e, "fallback", at).value_or("");
        // An empty guard list is treated like an absent one, so guardClassNames, when set, holds
        // at least one name.
        if (Ref<Array> guards = optionalList(*e, "guardClasses", at); guards && !guards->empty()) {
            std::vector<std::string> names;
            for (std::size_t g = 0; g < guards->size(); ++g) {
                auto guard = guards->at(g).asString();
                if (!guard || guard->empty()) fail(at + ": guard " + std::to_string(g) + " is not a class name");
                names.emplace_back(*guard);
            }
            entry.guardClassNames = std::move(names);
        }
        // The fault is only noted here. mapPhase raises it on reaching the entry, after the
        // remaining phases have been read.
        if (!entry.fallbackClassName.empty() && isGuardPhase(phase)) {
            entry.error = std::string(FALLBACK_NOT_ALLOWED) + statePhaseName(phase);
        }
        result.entries.push_back(std::move(entry));
    }
    return result;
}

// Binds the entries in definition order. Each name of an entry is resolved even after one has
// failed, so that errorNames_ gains all the missing ones; an entry is bound only if its command,
// its guards and a fallback that counts were all found.
void SignalJSONStateDecoder::mapPhase(VTGState& state, const PhaseEntries& phase) {
    for (const DecodedEntry& entry : phase.entries) {
        if (!entry.error.empty()) fail(entry.error + " (state " + quoted(state.name()) + ", " + entry.commandClassName + ")");

        const RegisteredClass* command = resolve(entry.commandClassName);
        std::vector<CommandClass> guards;
        std::optional<CommandClass> fallback;
        bool complete = command != nullptr;
        // Without guards the fallback is neither resolved nor bound, so an unregistered fallback
        // name goes unreported there.
        if (entry.guardClassNames) {
            // A fallback only means something where a guard can refuse.
            if (!entry.fallbackClassName.empty()) {
                const RegisteredClass* f = resolve(entry.fallbackClassName);
                if (f) fallback = f->type;
                complete = complete && f;
            }
            for (const std::string& g : *entry.guardClassNames) {
                const RegisteredClass* guard = resolve(g);
                if (guard) guards.push_back(guard->type);
                complete = complete && guard;
            }
        }
        if (!complete) continue;
        if (!commandMap_) fail("State " + quoted(state.name()) + " binds commands, but the decoder has no command map");

        // The lambda runs once per entry, for the single signal of this phase, which is why guards
        // and fallback may be moved out of it. Asking hasMapping first gives a message that names
        // the state and phase.
        withPhaseSignal(state, phase.phase, [&](auto& signal) {
            if (commandMap_->hasMapping(signal, command->type)) {
                fail(std::string(COMMAND_CLASS_CAN_BE_MAPPED_ONCE_ONLY_TO_SAME_SIGNAL) + command->toString() + " (state " +
                     quoted(state.name()) + ", phase " + statePhaseName(phase.phase) + ")");
            }
            switch (commandMap_->map(signal, command->type, std::move(guards), std::move(fallback))) {
                case CommandMapResult::Mapped: return;
                case CommandMapResult::AlreadyMapped:
                    fail(std::string(COMMAND_CLASS_CAN_BE_MAPPED_ONCE_ONLY_TO_SAME_SIGNAL) + command->toString());
                case CommandMapResult::NotACommand:
                    fail("State " + quoted(state.name()) + ": " + entry.commandClassName + " (or its fallback) is no command");
                case CommandMapResult::NotAGuard:
                    fail("State " + quoted(state.name()) + ": a guard of " + entry.commandClassName + " is no guard");
            }
        });
    }
}

// Records a missing name once, however many entries use it, and leaves the throwing to
// decodeState.
const SignalJSONStateDecoder::RegisteredClass* SignalJSONStateDecoder::resolve(const std::string& name) {
    const RegisteredClass* found = getClass(name);
    if (!found && std::find(errorNames_.begin(), errorNames_.end(), name) == errorNames_.end()) errorNames_.push_back(name);
    return found;
}

// Splits at whichever separator comes last: "a::b.C" gives package "a::b" and name "C", while
// "a.b::C" gives "a.b" and "C". A name with neither separator keeps an empty package and matches
// only as written.
bool SignalJSONStateDecoder::addClass(const CommandClass& type) {
    if (getClass(type)) return false;
    const std::string& full = type.name();
    const std::size_t dot = full.rfind('.');
    const std::size_t colons = full.rfind("::");
    RegisteredClass registered{"", full, type};
    if (dot != std::string::npos && (colons == std::string::npos || dot > colons)) {
        registered.package = full.substr(0, dot);
        registered.name = full.substr(dot + 1);
    } else if (colons != std::string::npos) {
        registered.package = full.substr(0, colons);
        registered.name = full.substr(colons + 2);
    }
    classes_.push_back(std::move(registered));
    return true;
}

// Registration order decides between equal bare names: after "x.Spin" and then "y.Spin", "Spin"
// finds the first, and the second needs its package. The pointer leads into classes_, so do not
// keep it across addClass or destroy.
const SignalJSONStateDecoder::RegisteredClass* SignalJSONStateDecoder::getClass(std::string_view name) const {
    auto it = std::find_if(classes_.begin(), classes_.end(), [&](const RegisteredClass& c) { return c.matches(name); });
    return it == classes_.end() ? nullptr : &*it;
}

const SignalJSONStateDecoder::RegisteredClass* SignalJSONStateDecoder::getClass(const CommandClass& type) const {
    auto it = std::find_if(classes_.begin(), classes_.end(), [&](const RegisteredClass& c) { return c.type == type; });
    return it == classes_.end() ? nullptr : &*it;
}

// The records hold states weakly, so one that has since died is passed over. The list is emptied
// at the end, which makes a second call do nothing.
void SignalJSONStateDecoder::withdrawInjectedStates() {
    if (injector_) {
        for (const Injected& made : injected_) {
            // Only while the mapping is still the one this decoder made.
            auto state = made.state.lock();
            if (state && injector_->hasOwnMapping<SignalState>(made.name) &&
                injector_->get<SignalState>(made.name) == state)
                injector_->unmap<SignalState>(made.name);
        }
    }
    injected_.clear();
}

// Drops the injection records without unmapping anything, so withdrawInjectedStates has to be
// called before this if the mappings are to go. Afterwards the container keeps the states of a
// successful build.
void SignalJSONStateDecoder::destroy() {
    errorNames_.clear();
    injected_.clear();
    injector_.reset();
    commandMap_ = nullptr;
    definition_ = Value();
    classes_.clear();
}

}  // namespace lumi
