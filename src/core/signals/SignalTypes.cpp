/*
 * Builds value types from a name and a test of the value's kind or host type.
 */
#include "core/signals/SignalTypes.h"

#include "core/record/FunctionValue.h"

namespace lumi::signal_types {

ValueType record(std::string className) {
    return ValueType(std::move(className), [](const Value& v) { return v.kind() == ValueKind::Object || v.kind() == ValueKind::Host; });
}

ValueType function() {
    return ValueType("Function", [](const Value& v) { return v.asHost<FunctionValue>() != nullptr; });
}

// Does not look for x and y, and refuses host values, which record() accepts.
ValueType point() {
    return ValueType("Point", [](const Value& v) { return v.kind() == ValueKind::Object; });
}

}  // namespace lumi::signal_types
