/*
 * Turns a value into form or query text by switching on its kind. Lists call valueText again for
 * their elements, while doubles and dates share numberText.
 */
#include "server/util/ValueText.h"

#include <cmath>

#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/TypedVector.h"

namespace lumi {
namespace {

std::string numberText(double d) {
    // NaN and the infinities are handled before the JSON writer, because JSON has no number form
    // for them.
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    return json::write(Value(d));
}

}  // namespace

std::string valueText(const Value& value) {
    switch (value.kind()) {
        case ValueKind::Undefined: return "undefined";
        case ValueKind::Null: return "null";
        case ValueKind::Boolean: return *value.asBool() ? "true" : "false";
        case ValueKind::Integer: return std::to_string(*value.asInteger());
        case ValueKind::Double: return numberText(*value.asNumber());
        case ValueKind::String: return std::string(*value.asString());
        case ValueKind::Date: return numberText(value.asDate()->ms);
        case ValueKind::Xml: return std::string(*value.asXml());
        case ValueKind::ByteArray: return std::string(value.asByteArray()->view());
        case ValueKind::Array: {
            std::string out;
            const auto array = value.asArray();
            for (std::size_t i = 0; i < array->size(); ++i) {
                if (i > 0) out += ',';
                const Value& element = array->at(i);
                // Null and undefined elements add nothing but keep their comma, although alone
                // they read "null" and "undefined". Nested lists lose their bounds: [1, null, [2,
                // 3]] gives "1,,2,3".
                if (!element.isNullish()) out += valueText(element);
            }
            return out;
        }
        case ValueKind::Vector: {
            std::string out;
            const auto vector = value.asVector();
            for (std::size_t i = 0; i < vector->size(); ++i) {
                if (i > 0) out += ',';
                const Value element = vector->at(i);
                // Same rule as for arrays: two null elements give ",".
                if (!element.isNullish()) out += valueText(element);
            }
            return out;
        }
        case ValueKind::Object:
        case ValueKind::Dictionary: return "[object Object]";
    }
    // Reached only by a kind without a case; leaving out a default label lets the compiler warn
    // when a new kind is added.
    return {};
}

}  // namespace lumi
