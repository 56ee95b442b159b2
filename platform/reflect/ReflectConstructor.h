#pragma once

#include <functional>
#include <memory>
#include <span>

#include "platform/reflect/ReflectSignature.h"
#include "platform/value/Value.h"

namespace lumi {

class ReflectRegistry;

// One constructor form of a registered class: the arguments it takes and how it builds the
// object (as a pointer to the class's C++ type).
struct ReflectConstructor {
    // False when an argument cannot become its parameter's type: nothing was built. An error
    // raised by the constructor itself throws through to the registry.
    using Make = std::function<bool(std::span<const Value> args, const ReflectSignature& signature,
                                    const ReflectRegistry& registry, std::shared_ptr<void>& out)>;

    ReflectSignature signature;
    Make make;
};

}  // namespace lumi
