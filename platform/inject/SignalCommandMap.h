#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/inject/Injector.h"
#include "platform/signal/DynamicSignal.h"
#include "platform/event/ScopedConnection.h"
#include "platform/signal/Signal.h"
#include "platform/value/ValueList.h"

namespace lumi {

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
// Guards: map<Command, Guard...> creates each guard the same way and runs the command only
// when every guard's approve() returns true.
//
// A signal given by reference must outlive its mapping or be unmapped; the map holds only
// the registration, which ends with the map.
class SignalCommandMap {
public:
    explicit SignalCommandMap(std::shared_ptr<Injector> injector) : injector_(std::move(injector)) {}
    SignalCommandMap(const SignalCommandMap&) = delete;
    SignalCommandMap& operator=(const SignalCommandMap&) = delete;

    const std::shared_ptr<Injector>& injector() const { return injector_; }

    // Binds a given signal. Mapping the same command to the same signal again changes nothing.
    template <typename Command, typename... Guards, typename S>
    void mapSignal(S& signal) {
        if (hasSignalCommand<Command>(signal)) return;
        Connection c = signal.add(listenerFor<Command, Guards...>(&signal));
        mappings_.push_back(Mapping{&signal, typeid(Command), std::move(c)});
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

    template <typename Command, typename S>
    bool hasSignalCommand(const S& signal) {
        prune();
        return std::any_of(mappings_.begin(), mappings_.end(), [&](const Mapping& m) {
            return m.signal == &signal && m.command == typeid(Command);
        });
    }

    template <typename Command, typename S>
    bool unmapSignal(const S& signal) {
        prune();
        auto it = std::find_if(mappings_.begin(), mappings_.end(), [&](const Mapping& m) {
            return m.signal == &signal && m.command == typeid(Command);
        });
        if (it == mappings_.end()) return false;
        mappings_.erase(it);
        return true;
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

    // Forgets mappings of signals that are gone, so a new signal at a reused address is new.
    void prune() {
        std::erase_if(mappings_, [](const Mapping& m) { return !m.connection.connected(); });
    }

    template <typename Command, typename... Guards>
    static void run(Injector& scope) {
        bool approved = true;
        ((approved = approved && scope.instantiate<Guards>()->approve()), ...);
        if (!approved) return;
        scope.instantiate<Command>()->execute();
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

    template <typename Command, typename... Guards, typename... Args>
    std::function<void(Args...)> typedListener(Signal<Args...>*) {
        return [injector = injector_](Args... args) {
            std::shared_ptr<Injector> scope = injector->createChild();
            (mapDispatched(*scope, args), ...);
            run<Command, Guards...>(*scope);
        };
    }

    template <typename Command, typename... Guards>
    std::function<void(const ValueList&)> dynamicListener(const DynamicSignal* signal) {
        return [injector = injector_, types = signal->valueTypes()](const ValueList& values) {
            std::shared_ptr<Injector> scope = injector->createChild();
            scope->mapInstance(std::make_shared<ValueList>(values));
            for (std::size_t i = 0; i < types.size() && i < values.size(); ++i) {
                if (!scope->hasOwnMapping<Value>(types[i].name())) scope->mapValue(types[i].name(), values[i]);
            }
            run<Command, Guards...>(*scope);
        };
    }

    template <typename Command, typename... Guards, typename S>
    auto listenerFor(S* signal) {
        if constexpr (std::is_base_of_v<DynamicSignal, S>) {
            return dynamicListener<Command, Guards...>(signal);
        } else {
            return typedListener<Command, Guards...>(signal);
        }
    }

    std::shared_ptr<Injector> injector_;
    std::vector<Mapping> mappings_;
};

}  // namespace lumi
