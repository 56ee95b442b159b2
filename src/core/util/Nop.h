#pragma once

#include <functional>
#include <typeinfo>

#include "platform/value/Value.h"

namespace lumi {

// The one shared do-nothing function. A caller that wants no callback passes this very value;
// code that takes a callback learns that none was given with isNop (a new empty lambda is a
// real callback that happens to do nothing).
struct Nop {
    template <typename... Args>
    Value operator()(Args&&...) const {
        return Value::null();
    }
};
inline constexpr Nop nop{};

// Does nothing with exactly one argument.
struct Nop1 {
    template <typename Arg>
    Value operator()(Arg&&) const {
        return Value::null();
    }
};
inline constexpr Nop1 nop1{};

// True when the function holds nop or nop1. An empty function is not nop: callers that treat
// both as "no callback" ask `!f || isNop(f)`.
template <typename Signature>
bool isNop(const std::function<Signature>& f) {
    return f.target_type() == typeid(Nop) || f.target_type() == typeid(Nop1);
}

}  // namespace lumi
