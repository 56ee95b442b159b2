#pragma once

#include <span>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "platform/reflect/ReflectKind.h"

namespace lumi {

// One name of an enumeration as data writes it, and the value it stands for.
struct ReflectChoice {
    std::string_view name;
    long long value;
};

// What one property or argument takes, in detail: its kind and what narrows it.
struct ReflectType {
    ReflectKind kind = ReflectKind::Value;
    // Instance: the C++ class whose registered class (or a class derived from it) the value
    // must be an object of.
    std::type_index instanceType = typeid(void);
    // Choice: the names it accepts (static storage).
    std::span<const ReflectChoice> choices;
    // Integer: the C++ type's value bits (31 for a 32-bit signed integer) and sign.
    int integerDigits = 0;
    bool integerSigned = true;
    // Whether null is accepted (an optional rectangle, an object reference, a value).
    bool nullable = false;
    // An argument that may be left out (trailing arguments only).
    bool optional = false;

    static ReflectType of(ReflectKind kind, bool nullable = false) {
        ReflectType t;
        t.kind = kind;
        t.nullable = nullable;
        return t;
    }
};

}  // namespace lumi
