/*
 * Answers questions about a value by its kind, so that mapping code need not branch over objects,
 * dictionaries, arrays, vectors and records itself. The functions keep no state. Values of kinds a
 * function does not handle get a neutral answer, such as false, undefined or the value itself,
 * instead of an error.
 */
#include "server/serialization/MapperValues.h"

#include <vector>

#include "core/record/Coercion.h"
#include "core/record/JsonWriter.h"
#include "core/record/Record.h"
#include "platform/value/Array.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"

namespace lumi::mapper {

bool isList(const Value& v) {
    const ValueKind k = v.kind();
    return k == ValueKind::Array || k == ValueKind::Vector;
}

bool isOpenValue(const Value& v) {
    const ValueKind k = v.kind();
    return k == ValueKind::Array || k == ValueKind::Vector || k == ValueKind::Object || k == ValueKind::Dictionary;
}

bool hasEnumerableKeys(const Value& v) {
    if (auto o = v.asObject()) return !o->empty();
    // Named members are tested on their own, so an array that has only those still counts as
    // having keys.
    if (auto a = v.asArray()) return !a->empty() || !a->associative.empty();
    if (auto d = v.asDictionary()) return d->size() != 0;
    if (auto vec = v.asVector()) return vec->size() != 0;
    return false;
}

void forEachKey(const Value& v, const std::function<void(const Value& key, const Value& value)>& f) {
    if (auto o = v.asObject()) {
        // By position against the live list: f may change the object without a read past its end.
        for (std::size_t i = 0; i < o->size(); ++i) {
            // Copied out before the call, so f may replace this very member and still hold the
            // value it was given.
            const Value value = o->members()[i].second;
            f(Value(o->members()[i].first), value);
        }
    } else if (auto d = v.asDictionary()) {
        // A copy of the entry list, so changes f makes to the dictionary do not disturb the loop.
        const auto entries = d->entries();
        for (const auto& [k, value] : entries) f(k, value);
    } else if (auto a = v.asArray()) {
        // Both parts are copied before the first call: f may write to the array, and the walk
        // still delivers what it held at the start, with the indices as the texts "0", "1" and so
        // on.
        const auto dense = a->dense;
        const auto associative = a->associative;
        for (std::size_t i = 0; i < dense.size(); ++i) f(Value(std::to_string(i)), dense[i]);
        for (const auto& [k, value] : associative) f(Value(k), value);
    } else if (auto vec = v.asVector()) {
        const std::size_t n = vec->size();
        std::vector<Value> elements;
        // Every element is read before f first runs, so f may resize or overwrite the vector
        // during the second loop.
        for (std::size_t i = 0; i < n; ++i) elements.push_back(vec->at(i));
        for (std::size_t i = 0; i < n; ++i) f(Value(std::to_string(i)), elements[i]);
    }
}

Value readKey(const Value& v, std::string_view key) {
    if (auto o = v.asObject()) return o->get(key);
    if (auto d = v.asDictionary()) return d->get(Value(key));
    if (auto r = v.asHost<Record>()) {
        // Starts at the record's own class, so a redeclared field is found before the inherited
        // one. A static or unreadable match does not end the search; a superclass field of that
        // name can still answer.
        for (const ClassInfo* c = &r->reflectedClass(); c; c = c->superclass())
            for (const FieldInfo& f : c->ownFields())
                if (f.name == key && f.readable && !f.isStatic) return f.get(*r);
    }
    return Value();
}

// "a.b" and "a." give true, ".a" gives false because the search starts at position 1.
bool hasDotAfterFirst(std::string_view text) { return text.size() > 1 && text.find('.', 1) != std::string_view::npos; }

std::string describe(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Undefined:
        case ValueKind::Null:
        case ValueKind::Boolean:
        case ValueKind::Integer:
        case ValueKind::Double: return Coercion::toText(v);
        case ValueKind::String: return "[String]";
        case ValueKind::Date: return "[object Date]";
        case ValueKind::Xml: return "[object XML]";
        case ValueKind::ByteArray: return "[object ByteArray]";
        case ValueKind::Array: return "[object Array]";
        case ValueKind::Object: return "[object Object]";
        case ValueKind::Dictionary: return "[object Dictionary]";
        case ValueKind::Vector: return "[object Vector]";
        case ValueKind::Host: return v.asHost()->describe();
    }
    // The switch has no default; this is reached only by a kind that has no case above.
    return "?";
}

std::string messageOf(const std::exception& e) { return e.what(); }

// Undefined becomes null too, so the result is either null or a text.
Value textOrNull(const Value& v) { return v.isNullish() ? Value::null() : Value(Coercion::toText(v)); }

Value rawValueOf(const Value& v) {
    if (auto writer = v.asHost<JsonWriter>()) return writer->jsonValue();
    return v;
}

}  // namespace lumi::mapper
