/*
 * Sorts a value by its kind first and reads it as a number or text only when the kinds give no
 * answer. Comparison builds on the other rules: looseEquals settles pairs of one kind directly and
 * turns mixed pairs step by step into simpler ones, while compare keeps two texts as texts and
 * reads everything else as numbers. Nothing is stored between calls.
 */
#include "screen/expression/EvalValues.h"

#include <cmath>

#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "platform/reflect/ReflectedObject.h"
#include "platform/value/NumberText.h"
#include "platform/value/Utf16.h"

namespace lumi {

const void* EvalValues::identityOf(const Value& v) {
    // The wrapper is asked before the general host: the next test would give the wrapper's own
    // address, and two wrappings of one object would differ.
    if (auto host = v.asHost<ReflectedObject>()) return host->identity();
    if (auto host = v.asHost()) return host.get();
    return v.identity();
}

bool EvalValues::truthy(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Undefined:
        case ValueKind::Null: return false;
        case ValueKind::Boolean: return *v.asBool();
        case ValueKind::Integer:
        case ValueKind::Double: {
            const double d = *v.asNumber();
            // NaN needs its own test, as NaN != 0 holds and would count as true.
            return d != 0 && !std::isnan(d);
        }
        case ValueKind::String: return !v.asString()->empty();
        default: return true;
    }
}

double EvalValues::toNumber(const Value& v) { return Coercion::toNumber(v); }

std::string EvalValues::toText(const Value& v) { return Coercion::toText(v); }

bool EvalValues::readsAsNumber(std::string_view text) { return !std::isnan(NumberText::parse(text)); }

bool EvalValues::isObject(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Undefined:
        case ValueKind::Null:
        case ValueKind::Boolean:
        case ValueKind::Integer:
        case ValueKind::Double:
        case ValueKind::String: return false;
        // Dates, containers, hosts and callbacks land here, and so does a kind not listed above.
        default: return true;
    }
}

bool EvalValues::isCallback(const Value& v) { return v.asHost<FunctionValue>() != nullptr; }

bool EvalValues::looseEquals(const Value& a, const Value& b) {
    const bool aNone = a.isNullish(), bNone = b.isNullish();
    // Null and absent equal only each other, so null never reaches the number comparison below and
    // does not equal 0.
    if (aNone || bNone) return aNone && bNone;
    if (a.isNumber() && b.isNumber()) return *a.asNumber() == *b.asNumber();
    if (a.isString() && b.isString()) return *a.asString() == *b.asString();
    if (a.isBoolean() && b.isBoolean()) return *a.asBool() == *b.asBool();
    if (isObject(a) && isObject(b)) {
        // Two dates are equal at the same millisecond, even as separate objects.
        if (a.kind() == ValueKind::Date && b.kind() == ValueKind::Date) return a.asDate()->ms == b.asDate()->ms;
        return identityOf(a) == identityOf(b);
    }
    // Mixed kinds: a flag becomes its number, an object its text, and a number meets a text
    // as numbers.
    if (a.isBoolean()) return looseEquals(Value(*a.asBool() ? 1 : 0), b);
    // Each step replaces one flag or object and starts over, so the recursion ends: true against
    // "1" becomes 1 against "1", then 1 against 1.
    if (b.isBoolean()) return looseEquals(a, Value(*b.asBool() ? 1 : 0));
    if (isObject(a)) return looseEquals(Value(toText(a)), b);
    if (isObject(b)) return looseEquals(a, Value(toText(b)));
    return toNumber(a) == toNumber(b);
}

bool EvalValues::compare(const Value& a, const Value& b, Order order) {
    if (a.isString() && b.isString()) {
        // Unit order differs from UTF-8 byte order: U+1F600 starts with the unit D83D and so sorts
        // before U+FF01. Digits get no special treatment, so "10" is less than "9".
        const std::u16string x = toUtf16(*a.asString()), y = toUtf16(*b.asString());
        switch (order) {
            case Order::Less: return x < y;
            case Order::LessOrEqual: return x <= y;
            case Order::Greater: return x > y;
            case Order::GreaterOrEqual: return x >= y;
        }
    }
    const double x = toNumber(a), y = toNumber(b);
    switch (order) {
        case Order::Less: return x < y;
        case Order::LessOrEqual: return x <= y;
        case Order::Greater: return x > y;
        case Order::GreaterOrEqual: return x >= y;
    }
    return false;
}

}  // namespace lumi
