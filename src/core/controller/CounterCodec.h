#pragma once

#include <optional>

#include "core/controller/Counter.h"
#include "core/record/ValueCodec.h"

namespace lumi {

// A statistics counter as data holds it: an object of the five texts "category", "action",
// "label", "qualifier" and "type". An absent counter is none; within one, an absent text is
// none, and an absent type the counter's own default. A value that is not an object raises
// the mapper's type error.
template <>
struct ValueCodec<std::optional<Counter>> {
    static const ClassInfo* type() { return &BuiltinClasses::object(); }
    static Value toValue(const std::optional<Counter>& counter);
    static std::optional<Counter> fromValue(const Value& v);
};

}  // namespace lumi
