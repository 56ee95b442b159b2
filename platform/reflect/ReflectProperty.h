#pragma once

#include <functional>
#include <string>

#include "platform/reflect/ReflectType.h"
#include "platform/value/Value.h"

namespace lumi {

class ReflectRegistry;

// One property of a registered class, as its declaration line made it. The object arrives as a
// pointer to the C++ type of the class that declares the property.
struct ReflectProperty {
    // False when the value cannot become the property's type: nothing was set. A setter that
    // raises an error (the class refusing the value) throws through to the registry.
    using Setter =
        std::function<bool(void* self, const Value& value, const ReflectType& type, const ReflectRegistry& registry)>;
    using Getter = std::function<Value(const void* self, const ReflectType& type, const ReflectRegistry& registry)>;

    std::string name;
    ReflectType type;
    Setter set;  // none: read-only
    Getter get;  // none: write-only

    bool writable() const { return static_cast<bool>(set); }
    bool readable() const { return static_cast<bool>(get); }
};

}  // namespace lumi
