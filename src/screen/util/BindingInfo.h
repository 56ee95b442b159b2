#pragma once

#include <string>

#include "platform/value/Value.h"

namespace lumi {

// A field that follows a bound expression «@(...)»: whenever a name the expression read is
// set, target.fieldName becomes the expression's value again.
struct BindingInfo {
    // The outermost object the object mapper was filling when the binding was made.
    Value root;
    // The object whose field is bound, and the field's name (or list index).
    Value target;
    Value fieldName;
    // The expression without its "@": it begins with "(".
    std::string expression;

    bool sameAs(const BindingInfo& other) const {
        return target.sameAs(other.target) && fieldName.sameAs(other.fieldName) && expression == other.expression;
    }
};

}  // namespace lumi
