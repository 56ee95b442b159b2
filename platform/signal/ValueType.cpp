/*
 * Builds the value types a dynamic signal can declare, pairing a name with a test of the value.
 * The tests need not handle null or undefined, since accepts passes those before calling them.
 */
#include "platform/signal/ValueType.h"

#include <cstdint>
#include <limits>

#include "platform/value/Object.h"

namespace lumi {
namespace {

bool integralIn(const Value& v, double lo, double hi) {
    // Compared as double, which holds the 32-bit bounds exactly: for uint, 4294967295 passes while
    // -1 and 4294967296 fail.
    if (auto i = v.asInteger()) return static_cast<double>(*i) >= lo && static_cast<double>(*i) <= hi;
    return false;
}

}  // namespace

// With no test to call, accepts passes whatever it is given.
ValueType ValueType::any() { return ValueType("*", nullptr); }

ValueType ValueType::boolean() {
    return ValueType("Boolean", [](const Value& v) { return v.isBoolean(); });
}

ValueType ValueType::int32() {
    return ValueType("int", [](const Value& v) {
        return integralIn(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    });
}

ValueType ValueType::uint32() {
    return ValueType("uint", [](const Value& v) { return integralIn(v, 0, std::numeric_limits<uint32_t>::max()); });
}

ValueType ValueType::number() {
    return ValueType("Number", [](const Value& v) { return v.isNumber(); });
}

ValueType ValueType::string() {
    return ValueType("String", [](const Value& v) { return v.isString(); });
}

ValueType ValueType::date() {
    return ValueType("Date", [](const Value& v) { return v.kind() == ValueKind::Date; });
}

ValueType ValueType::array() {
    return ValueType("Array", [](const Value& v) { return v.kind() == ValueKind::Array; });
}

ValueType ValueType::byteArray() {
    return ValueType("ByteArray", [](const Value& v) { return v.kind() == ValueKind::ByteArray; });
}

ValueType ValueType::object(std::string className) {
    if (className.empty()) {
        return ValueType("Object", [](const Value& v) { return v.kind() == ValueKind::Object; });
    }
    // className is needed both as the name and inside the test, so it is copied before the move
    // below empties it.
    std::string name = className;
    return ValueType(std::move(name), [cls = std::move(className)](const Value& v) {
        auto o = v.asObject();
        return o && o->className == cls;
    });
}

}  // namespace lumi
