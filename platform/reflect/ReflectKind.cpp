/*
 * Gives each kind a fixed name as a string literal, so the pointer stays valid for the whole run
 * and needs no freeing.
 */
#include "platform/reflect/ReflectKind.h"

namespace lumi {

const char* reflectKindName(ReflectKind kind) {
    switch (kind) {
        case ReflectKind::Number: return "number";
        case ReflectKind::Integer: return "integer";
        case ReflectKind::Flag: return "flag";
        case ReflectKind::Text: return "text";
        case ReflectKind::Color: return "color";
        case ReflectKind::Choice: return "choice";
        case ReflectKind::Point: return "point";
        case ReflectKind::Rectangle: return "rectangle";
        case ReflectKind::List: return "list";
        case ReflectKind::PlainObject: return "plain object";
        case ReflectKind::Xml: return "XML";
        case ReflectKind::Value: return "value";
        case ReflectKind::Instance: return "instance";
    }
    // Reached only by a number outside the enumeration, since the switch covers each kind listed
    // there.
    return "value";
}

}  // namespace lumi
