// The rules for one field of a record and the hooks that primitive values pass.

#include <cmath>
#include <limits>

#include "core/record/BuiltinClasses.h"
#include "core/record/Coercion.h"
#include "core/record/JsonCreator.h"
#include "core/record/Record.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/serialization/MapperValues.h"
#include "server/serialization/Serialization.h"

namespace lumi {

// --- value hooks ----------------------------------------------------------------------------

bool Serialization::booleanFromText(std::string_view text) {
    // With a converter, a text is true when it reads as a number other than zero: a result of 2
    // gives true, while 0 and NaN give false.
    if (!convertStringToNumber) return Coercion::textToBoolean(text);
    const double n = convertStringToNumber(text);
    return n != 0 && !std::isnan(n);
}

// Converts a value to a primitive element class, passing it through the hooks first. Text goes to
// stringFilter if there is one; other values, and text without a stringFilter, go to filter unless
// the element class is string.
Value Serialization::primitiveElement(const Value& v, const ClassInfo& elementType) {
    Value x = v;
    if (auto s = x.asString(); s && stringFilter) {
        // Booleans are read from the unfiltered text, so stringFilter cannot change the outcome.
        if (&elementType == &BuiltinClasses::boolean()) return Value(booleanFromText(*s));
        x = Value(stringFilter(*s));
    } else if (filter && &elementType != &BuiltinClasses::string()) {
        x = filter(x);
    }
    if (&elementType == &BuiltinClasses::boolean()) return Value(Coercion::toBoolean(x));
    if (&elementType == &BuiltinClasses::int32()) return Value(Coercion::toInt32(x));
    if (&elementType == &BuiltinClasses::uint32()) return Value(Coercion::toUint32(x));
    if (&elementType == &BuiltinClasses::number()) return Value(Coercion::toNumber(x));
    return mapper::textOrNull(x);
}

Value Serialization::untypedElement(const Value& v) {
    Value x = v;
    if (auto s = x.asString(); s && stringFilter) x = Value(stringFilter(*s));
    else if (filter) x = filter(x);
    // Runs after the filters, so the mark is looked for in their result and not in the original
    // text.
    if (convertStringToNumber) {
        // "!(...)" marks a text to be read as a number, the converter getting "(...)".
        if (auto s = x.asString(); s && s->substr(0, 2) == "!(") x = Value(convertStringToNumber(s->substr(1)));
    }
    return x.isUndefined() ? Value::null() : x;
}

// --- fields ---------------------------------------------------------------------------------

void Serialization::copyTypedField(const FieldInfo& f, const Value& value, Record& target, const Value& parent) {
    const ClassInfo* type = f.declaredType();
    const Value v = value.isUndefined() ? Value::null() : value;
    auto set = [&](const Value& x) { f.set(target, x); };
    auto converted = [&](const Value& x) -> std::optional<double> {
        auto s = x.asString();
        if (!s || !convertStringToNumber) return std::nullopt;
        const double n = convertStringToNumber(*s);
        return std::isnan(n) ? std::nullopt : std::optional<double>(n);
    };

    if (type == &BuiltinClasses::number()) {
        // Tested before the general conversion, where NaN means that the text is unreadable and
        // the field would be kept.
        if (auto s = v.asString(); s && *s == "NaN") return set(Value(std::numeric_limits<double>::quiet_NaN()));
        if (v.isNull()) return;
        const double n = Coercion::toNumber(v);
        // A source number is stored even if it is NaN. Other values that give NaN get a second
        // chance with the converter, and if that fails too the old number stays.
        if (v.isNumber() || !std::isnan(n)) return set(Value(n));
        if (auto c = converted(v)) set(Value(*c));
        return;
    }
    if (type == &BuiltinClasses::int32() || type == &BuiltinClasses::uint32()) {
        const bool signedInt = type == &BuiltinClasses::int32();
        if (v.isNumber() || !std::isnan(Coercion::toNumber(v)))
            return set(signedInt ? Value(Coercion::toInt32(v)) : Value(Coercion::toUint32(v)));
        if (auto c = converted(v)) set(signedInt ? Value(Coercion::toInt32(*c)) : Value(Coercion::toUint32(*c)));
        return;
    }
    if (type == &BuiltinClasses::string()) {
        // One text from a list of choices: the first, so that the same data gives the same text.
        if (auto list = v.asArray()) {
            // A list such as ["a", "b"] gives "a", without passing stringFilter; an empty list
            // leaves the field as it was.
            if (!list->empty()) set(mapper::textOrNull(list->at(0)));
            return;
        }
        if (auto s = v.asString(); s && stringFilter) return set(Value(stringFilter(*s)));
        return set(mapper::textOrNull(v));
    }
    if (type == &BuiltinClasses::boolean()) {
        if (auto s = v.asString(); s && stringFilter) return set(Value(booleanFromText(*s)));
        if (filter) return set(Value(Coercion::toBoolean(filter(v))));
        return set(Value(Coercion::toBoolean(v)));
    }

    if (v.isNull()) return set(v);
    if (type == &BuiltinClasses::object()) {
        // An empty object is stored itself, since merging it into the held one would change
        // nothing.
        if (auto o = v.asObject(); o && o->empty()) return set(v);
    }
    // Values of these types are stored as given, neither copied nor merged.
    for (const ClassInfo* singleton : singletonTypes())
        if (type == singleton) return set(v);

    // Collections, dates and values of no declared class are always built anew; a record or
    // plain object that the field holds already is merged into in place.
    const bool rebuild = !f.readable || !type || (type->isOpen() && type != &BuiltinClasses::object()) ||
                         !(type->isRecord() || type->isInterface() || type->isOpen());
    // Read only if the field allows it; a field that cannot be read is rebuilt in any case.
    const Value held = f.readable ? f.get(target) : Value();
    if (rebuild || held.isNullish()) return set(fromObject(v, type, &f, parent));

    const ClassInfo* element = type->isOpen() ? fieldElementType(f) : nullptr;
    // The null type makes copyFields go by the class of the held value, which may be a subtype of
    // the declared one, unless forceObject is set.
    if (isInstanceOf(v, *type)) return copyFields(v, held, nullptr, element, &f, parent);
    // Data that is no instance of a class that reads raw values replaces the held object with a
    // new one; for other classes it is merged, and a primitive is traced and ignored.
    if (!type->isSubtypeOf(JsonCreator::classInfo())) {
        if (Coercion::isPrimitiveValue(v)) {
            trace("ignoring a primitive value for the field " + f.name + " of " + target.describe());
            return;
        }
        return copyFields(v, held, nullptr, element, &f, parent);
    }
    set(type->newInstanceFrom(mapper::rawValueOf(v)));
}

}  // namespace lumi
