#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/inject/Injector.h"

namespace lumi {

// A command, guard or fallback class known at run time: its identity, a name for messages,
// and how to create a new instance with injection and use it. Data that names its classes
// (a state definition's command entries) is bound through these; code that knows its classes
// at compile time makes them with of<T>().
//
// A class is a command when it has execute() and a guard when it has approve() returning
// something that converts to bool; one class may be both. Each use creates a new instance in
// the given scope, so no state survives from one dispatch to the next.
class CommandClass {
public:
    template <typename T>
    static CommandClass of(std::string name = {}) {
        CommandClass c(typeid(T), name.empty() ? readableName(typeid(T)) : std::move(name));
        if constexpr (requires(T& t) { t.execute(); }) {
            c.execute_ = [](Injector& scope) { scope.instantiate<T>()->execute(); };
        }
        if constexpr (requires(T& t) {
                          { t.approve() } -> std::convertible_to<bool>;
                      }) {
            c.approve_ = [](Injector& scope) { return static_cast<bool>(scope.instantiate<T>()->approve()); };
        }
        return c;
    }

    std::type_index type() const { return type_; }
    const std::string& name() const { return name_; }
    bool isCommand() const { return static_cast<bool>(execute_); }
    bool isGuard() const { return static_cast<bool>(approve_); }

    // Creates one instance with injection from `scope` and runs its execute() once; a class that
    // is no command throws an "ArgumentError".
    void execute(Injector& scope) const;
    // Creates one instance with injection from `scope` and asks it; a class that is no guard
    // throws an "ArgumentError".
    bool approve(Injector& scope) const;

    // Two descriptors of one C++ class are the same class, whatever their names.
    bool operator==(const CommandClass& other) const { return type_ == other.type_; }

private:
    CommandClass(std::type_index type, std::string name) : type_(type), name_(std::move(name)) {}
    static std::string readableName(const std::type_info& type);

    std::type_index type_;
    std::string name_;
    std::function<void(Injector&)> execute_;
    std::function<bool(Injector&)> approve_;
};

}  // namespace lumi
