#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/reflect/ReflectSignature.h"
#include "platform/value/Value.h"

namespace lumi {

class ReflectRegistry;

// One callable form of an operation of a registered class. Only operations declared this way
// can be called by name: the table is the allow-list for scripts, animations and expressions.
struct ReflectOperation {
    // False when an argument cannot become its parameter's type: nothing was called. An error
    // raised by the operation itself throws through to the registry.
    using Invoke = std::function<bool(void* self, std::span<const Value> args, const ReflectSignature& signature,
                                      const ReflectRegistry& registry, Value& result)>;

    std::string name;
    ReflectSignature signature;
    Invoke invoke;
};

}  // namespace lumi
