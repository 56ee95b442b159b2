#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// Announces that properties of a model changed: one value, a property name or a list of names.
class PropertyChangedSignal : public BaseSignal {
public:
    PropertyChangedSignal() : BaseSignal(ValueType::any()) {}

    // Whether `param` is `property`, or a list holding it.
    static bool contains(const Value& property, const Value& param);
};

}  // namespace lumi
