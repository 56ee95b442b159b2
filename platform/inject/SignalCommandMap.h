#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/inject/CommandClass.h"
#include "platform/inject/Injector.h"
#include "platform/signal/DynamicSignal.h"
#include "platform/event/ScopedConnection.h"
#include "platform/signal/Signal.h"
#include "platform/value/ValueList.h"

namespace lumi {

// What a request to map a command came to.
enum class CommandMapResult {
    Mapped,
    AlreadyMapped,  // this command class is already mapped to this signal
    NotACommand,    // the command or the fallback has no execute()
    NotAGuard,      // a guard has no approve()
};

// Binds signals to command classes. Each dispatch of a bound signal creates a fresh child of
// the map's injector, makes the dispatched values injectable there, creates one command with
// injection, runs its execute() once and drops it.
//
// How the values are made injectable, first value of each type winning:
// - a Signal<Args...> maps each value by its C++ type: a std::shared_ptr<X> as the X it points
//   to, a Value as the unnamed Value, anything else as a copy (fill(int&) and the like);
// - a DynamicSignal maps the whole list as a ValueList and each value as a Value named after
//   its declared value type ("int", "String", "ActionData", ...).
//
// Guards and fallbacks: a mapping may name guard classes and a fallback class. On each
// dispatch the guards are created the same way, in order, each asked to approve(); the first
// refusal decides. When all approve the command runs; when one refuses, a fallback (if
// given) runs in its place; otherwise nothing runs. Classes are given as C++ types
// (mapSignal<Command, Guards...>, mapSignalWithFallback<Command, Fallback, Guards...>) or as
// run-time descriptors (map with CommandClass), which is how data-named classes are bound.
//
// One command class is mapped to one signal once: a second mapping is refused with
// AlreadyMapped and changes nothing.
//
// A signal given by reference must outlive its mapping or be unmapped; the map holds only
// the registration, which ends with the map.
class SignalCommandMap {
public:
    explicit SignalCommandMap(std::shared_ptr<Injector> injector) : injector_(std::move(injector)) {}
    SignalCommandMap(const SignalCommandMap&) = delete;
    SignalCommandMap& operator=(const SignalCommandMap&) = delete;

    const std::shared_ptr<Injector>& injector() const { return injector_; }

    // Binds a given signal to classes known at run time.
    template <typename S>
    CommandMapResult map(S& signal, const CommandClass& command, std::vector<CommandClass> guards = {},
                         std::optional<CommandClass> fallback = std::nullopt) {
        if (!command.isCommand() || (fallback && !fallback->isCommand())) return CommandMapResult::NotACommand;
        if (!std::all_of(guards.begin(), guards.end(), [](const CommandClass& g) { return g.isGuard(); })) {
            return CommandMapResult::NotAGuard;
        }
        if (hasMapping(signal, command)) return CommandMapResult::AlreadyMapped;
        auto plan = std::make_shared<const Plan>(Plan{command, std::move(guards), std::move(fallback)});
        Connection c = signal.add(listenerFor(&signal, std::move(plan)));
        mappings_.push_back(Mapping{&signal, command.type(), std::move(c)});
        return CommandMapResult::Mapped;
    }

    // Binds a given signal to C++ classes. A second mapping of the same command is refused.
    template <typename Command, typename... Guards, typename S>
    CommandMapResult mapSignal(S& signal) {
        assertClasses<Command, Guards...>();
        return map(signal, CommandClass::of<Command>(), {CommandClass::of<Guards>()...});
    }

    template <typename Command, typename Fallback, typename... Guards, typename S>
    CommandMapResult mapSignalWithFallback(S& signal) {
        assertClasses<Command, Guards...>();
        static_assert(requires(Fallback& f) { f.execute(); }, "a fallback needs execute()");
        return map(signal, CommandClass::of<Command>(), {CommandClass::of<Guards>()...}, CommandClass::of<Fallback>());
    }

    // Binds the one instance of signal class S under `name`: the instance mapped for
    // (S, name), or a new one, created with injection and mapped for (S, name) in the map's
    // injector, so that every injection of that key gets the signal the command hears. A
    // signal with setName(std::string) is given the mapping name. Returns the signal.
    template <typename S, typename Command, typename... Guards>
    std::shared_ptr<S> mapSignalClass(std::string name = {}) {
        std::shared_ptr<S> signal = injector_->get<S>(name);
        if (!signal) {
            signal = injector_->instantiate<S>();
            injector_->mapInstance<S>(signal, name);
        }
        if constexpr (requires { signal->setName(name); }) signal->setName(name);
        mapSignal<Command, Guards...>(*signal);
        return signal;
    }

    template <typename S>
    bool hasMapping(const S& signal, const CommandClass& command) {
        return find(&signal, command.type()) != nullptr;
    }
    template <typename Command, typename S>
    bool hasSignalCommand(const S& signal) {
        return find(&signal, typeid(Command)) != nullptr;
    }

    // Ends the mapping of the command class to the signal; false when there was none.
    template <typename S>
    bool unmap(const S& signal, const CommandClass& command) {
        return erase(&signal, command.type());
    }
    template <typename Command, typename S>
    bool unmapSignal(const S& signal) {
        return erase(&signal, typeid(Command));
    }

    template <typename S, typename Command>
    bool unmapSignalClass(std::string_view name = {}) {
        std::shared_ptr<S> signal = injector_->hasMapping<S>(name) ? injector_->get<S>(name) : nullptr;
        return signal && unmapSignal<Command>(*signal);
    }

private:
    struct Mapping {
        const void* signal;  // identity only; a mapping whose registration ended is pruned
        std::type_index command;
        ScopedConnection connection;
    };

    // What one mapping runs on each dispatch.
    struct Plan {
        CommandClass command;
        std::vector<CommandClass> guards;
        std::optional<CommandClass> fallback;
    };

    template <typename G>
    static constexpr bool isGuard = requires(G& g) {
        { g.approve() } -> std::convertible_to<bool>;
    };

    template <typename Command, typename... Guards>
    static constexpr void assertClasses() {
        static_assert(requires(Command& c) { c.execute(); }, "a command needs execute()");
        static_assert((isGuard<Guards> && ...), "a guard needs approve() returning bool");
    }

    // Forgets mappings of signals that are gone, so a new signal at a reused address is new.
    void prune() {
        std::erase_if(mappings_, [](const Mapping& m) { return !m.connection.connected(); });
    }

    // The live mapping of the command to the signal, or null.
    Mapping* find(const void* signal, std::type_index command) {
        prune();
        auto it = std::find_if(mappings_.begin(), mappings_.end(),
                               [&](const Mapping& m) { return m.signal == signal && m.command == command; });
        return it == mappings_.end() ? nullptr : &*it;
    }

    bool erase(const void* signal, std::type_index command) {
        Mapping* m = find(signal, command);
        if (!m) return false;
        mappings_.erase(mappings_.begin() + (m - mappings_.data()));
        return true;
    }

    static void run(Injector& scope, const Plan& plan) {
        for (const CommandClass& guard : plan.guards) {
            if (!guard.approve(scope)) {
                if (plan.fallback) plan.fallback->execute(scope);
                return;
            }
        }
        plan.command.execute(scope);
    }

    template <typename T>
    struct SharedTarget {
        using type = void;
    };
    template <typename X>
    struct SharedTarget<std::shared_ptr<X>> {
        using type = X;
    };

    template <typename T>
    static void mapDispatched(Injector& scope, const T& value) {
        using V = std::decay_t<T>;
        using X = typename SharedTarget<V>::type;
        if constexpr (!std::is_void_v<X>) {
            if (!scope.hasOwnMapping<X>()) scope.mapInstance<X>(value);
        } else if constexpr (std::is_same_v<V, Value>) {
            if (!scope.hasOwnMapping<Value>()) scope.mapValue({}, value);
        } else {
            if (!scope.hasOwnMapping<V>()) scope.mapInstance<V>(std::make_shared<V>(value));
        }
    }

    template <typename... Args>
    std::function<void(Args...)> typedListener(Signal<Args...>*, std::shared_ptr<const Plan> plan) {
        return [injector = injector_, plan = std::move(plan)](Args... args) {
            std::shared_ptr<Injector> scope = injector->createChild();
            (mapDispatched(*scope, args), ...);
            run(*scope, *plan);
        };
    }

    std::function<void(const ValueList&)> dynamicListener(const DynamicSignal* signal, std::shared_ptr<const Plan> plan) {
        return [injector = injector_, types = signal->valueTypes(), plan = std::move(plan)](const ValueList& values) {
            std::shared_ptr<Injector> scope = injector->createChild();
            scope->mapInstance(std::make_shared<ValueList>(values));
            for (std::size_t i = 0; i < types.size() && i < values.size(); ++i) {
                if (!scope->hasOwnMapping<Value>(types[i].name())) scope->mapValue(types[i].name(), values[i]);
            }
            run(*scope, *plan);
        };
    }

    template <typename S>
    auto listenerFor(S* signal, std::shared_ptr<const Plan> plan) {
        if constexpr (std::is_base_of_v<DynamicSignal, S>) {
            return dynamicListener(signal, std::move(plan));
        } else {
            return typedListener(signal, std::move(plan));
        }
    }

    std::shared_ptr<Injector> injector_;
    std::vector<Mapping> mappings_;
};

}  // namespace lumi
