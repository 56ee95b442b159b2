/*
 * Backs the codecs' templates: one function reports a value that a field cannot hold, the other
 * fills the typed list made from a std::vector.
 */
#include "core/record/ValueCodec.h"

#include "platform/error/Error.h"

namespace lumi {

void throwCoercionError(const Value& v, std::string_view typeName) {
    std::string what;
    switch (v.kind()) {
        case ValueKind::Host: what = v.asHost()->describe(); break;
        case ValueKind::Object: what = "[object Object]"; break;
        case ValueKind::Array: what = "[object Array]"; break;
        // Gives only the kind, so the text's content stays out of the message.
        case ValueKind::String: what = "a text"; break;
        default: what = std::string("a ") + v.kindName(); break;
    }
    throw Error("Type Coercion failed: cannot convert " + what + " to " + std::string(typeName) + ".", 0, "TypeError");
}

// The list's storage decides the conversion, not the value's kind: 2.7 enters an Int list as 2, -1
// a Uint list as 4294967295.
void appendToVector(TypedVector& vec, const Value& v) {
    switch (vec.elementType()) {
        case TypedVector::ElementType::Int: vec.ints().push_back(Coercion::toInt32(v)); return;
        case TypedVector::ElementType::Uint: vec.uints().push_back(Coercion::toUint32(v)); return;
        case TypedVector::ElementType::Double: vec.doubles().push_back(Coercion::toNumber(v)); return;
        // Stored unconverted, with no check here against the list's element class.
        case TypedVector::ElementType::Object: vec.objects().push_back(v); return;
    }
}

}  // namespace lumi
