/*
 * Converts a counter to and from an object by walking one table of keys and members, so writing
 * and reading use the same names.
 */
#include "core/controller/CounterCodec.h"

namespace lumi {
namespace {

using Text = ValueCodec<std::optional<std::string>>;

struct Part {
    const char* key;
    std::optional<std::string> Counter::*member;
};

// A text added to Counter needs a row here, or it is lost in both directions.
constexpr Part kParts[] = {{"category", &Counter::category},
                           {"action", &Counter::action},
                           {"label", &Counter::label},
                           {"qualifier", &Counter::qualifier},
                           {"type", &Counter::type}};

}  // namespace

Value ValueCodec<std::optional<Counter>>::toValue(const std::optional<Counter>& counter) {
    if (!counter) return Value::null();
    auto object = Object::make();
    for (const Part& part : kParts) object->set(part.key, Text::toValue((*counter).*part.member));
    return Value(object);
}

std::optional<Counter> ValueCodec<std::optional<Counter>>::fromValue(const Value& v) {
    if (v.isNullish()) return std::nullopt;
    const auto object = v.asObject();
    if (!object) throwCoercionError(v, "Object");
    Counter counter;
    for (const Part& part : kParts) {
        const Value& text = object->get(part.key);
        // Skipping an absent text keeps the member's default: an object with only "category" set
        // to "Ads" still gets the type "counter".
        if (!text.isNullish()) counter.*part.member = Text::fromValue(text);
    }
    return counter;
}

}  // namespace lumi
