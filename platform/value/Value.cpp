#include "platform/value/Value.h"

#include <cmath>
#include <limits>

#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Dictionary.h"
#include "platform/value/HostObject.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"

namespace lumi {

const char* valueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Undefined: return "undefined";
        case ValueKind::Null: return "null";
        case ValueKind::Boolean: return "boolean";
        case ValueKind::Integer: return "integer";
        case ValueKind::Double: return "double";
        case ValueKind::String: return "string";
        case ValueKind::Date: return "date";
        case ValueKind::Xml: return "xml";
        case ValueKind::ByteArray: return "byte array";
        case ValueKind::Array: return "array";
        case ValueKind::Object: return "object";
        case ValueKind::Dictionary: return "dictionary";
        case ValueKind::Vector: return "vector";
        case ValueKind::Host: return "host object";
    }
    return "?";
}

Value::Value(unsigned long i) {
    if (i > static_cast<unsigned long>(std::numeric_limits<int64_t>::max())) data_ = static_cast<double>(i);
    else data_ = static_cast<int64_t>(i);
}
Value::Value(unsigned long long i) : Value(static_cast<unsigned long>(i)) {}
Value::Value(std::shared_ptr<Array> a) { if (a) data_ = std::move(a); else data_ = Null{}; }
Value::Value(std::shared_ptr<Object> o) { if (o) data_ = std::move(o); else data_ = Null{}; }
Value::Value(std::shared_ptr<ByteArray> b) { if (b) data_ = std::move(b); else data_ = Null{}; }
Value::Value(std::shared_ptr<Dictionary> d) { if (d) data_ = std::move(d); else data_ = Null{}; }
Value::Value(std::shared_ptr<TypedVector> v) { if (v) data_ = std::move(v); else data_ = Null{}; }
Value::Value(std::shared_ptr<HostObject> h) { if (h) data_ = std::move(h); else data_ = Null{}; }

Value Value::xml(std::string text, bool legacyDocument) {
    Value v;
    v.data_ = Xml{std::make_shared<const std::string>(std::move(text)), legacyDocument};
    return v;
}

Value Value::backReference(const Value& container) {
    Value v;
    BackRef ref;
    ref.kind = container.kind();
    std::visit(
        [&](const auto& alt) {
            using T = std::decay_t<decltype(alt)>;
            if constexpr (std::is_same_v<T, BackRef>) ref = alt;
            else if constexpr (std::is_same_v<T, std::shared_ptr<Array>> || std::is_same_v<T, std::shared_ptr<Object>> ||
                               std::is_same_v<T, std::shared_ptr<Dictionary>> || std::is_same_v<T, std::shared_ptr<TypedVector>> ||
                               std::is_same_v<T, std::shared_ptr<ByteArray>> || std::is_same_v<T, std::shared_ptr<HostObject>>)
                ref.target = alt;
        },
        container.data_);
    if (ref.target.expired()) return container;  // not a container: nothing to hold weakly
    v.data_ = std::move(ref);
    return v;
}

ValueKind Value::kind() const {
    switch (data_.index()) {
        case 0: return ValueKind::Undefined;
        case 1: return ValueKind::Null;
        case 2: return ValueKind::Boolean;
        case 3: return ValueKind::Integer;
        case 4: return ValueKind::Double;
        case 5: return ValueKind::String;
        case 6: return ValueKind::Date;
        case 7: return ValueKind::Xml;
        case 8: return ValueKind::ByteArray;
        case 9: return ValueKind::Array;
        case 10: return ValueKind::Object;
        case 11: return ValueKind::Dictionary;
        case 12: return ValueKind::Vector;
        case 13: return ValueKind::Host;
        default: {
            const auto& ref = std::get<BackRef>(data_);
            return ref.target.expired() ? ValueKind::Null : ref.kind;
        }
    }
}

bool Value::isNullish() const {
    auto k = kind();
    return k == ValueKind::Undefined || k == ValueKind::Null;
}

bool Value::isNumber() const {
    auto k = kind();
    return k == ValueKind::Integer || k == ValueKind::Double;
}

std::optional<bool> Value::asBool() const {
    if (auto* b = std::get_if<bool>(&data_)) return *b;
    return std::nullopt;
}

std::optional<int64_t> Value::asInteger() const {
    if (auto* i = std::get_if<int64_t>(&data_)) return *i;
    if (auto* d = std::get_if<double>(&data_)) {
        // Only doubles that are whole and inside the int64 range are integers.
        if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9223372036854775808.0 && *d < 9223372036854775808.0)
            return static_cast<int64_t>(*d);
    }
    return std::nullopt;
}

std::optional<double> Value::asNumber() const {
    if (auto* i = std::get_if<int64_t>(&data_)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&data_)) return *d;
    return std::nullopt;
}

std::optional<std::string_view> Value::asString() const {
    if (auto* s = std::get_if<String>(&data_)) return std::string_view(*s->text);
    return std::nullopt;
}

std::optional<Date> Value::asDate() const {
    if (auto* d = std::get_if<Date>(&data_)) return *d;
    return std::nullopt;
}

std::optional<std::string_view> Value::asXml() const {
    if (auto* x = std::get_if<Xml>(&data_)) return std::string_view(*x->text);
    return std::nullopt;
}

bool Value::isLegacyXmlDocument() const {
    auto* x = std::get_if<Xml>(&data_);
    return x && x->legacyDocument;
}

template <typename T>
std::shared_ptr<T> Value::container(ValueKind want) const {
    if (auto* p = std::get_if<std::shared_ptr<T>>(&data_)) return *p;
    if (auto* ref = std::get_if<BackRef>(&data_)) {
        if (ref->kind == want) return std::static_pointer_cast<T>(ref->target.lock());
    }
    return nullptr;
}

std::shared_ptr<Array> Value::asArray() const { return container<Array>(ValueKind::Array); }
std::shared_ptr<Object> Value::asObject() const { return container<Object>(ValueKind::Object); }
std::shared_ptr<ByteArray> Value::asByteArray() const { return container<ByteArray>(ValueKind::ByteArray); }
std::shared_ptr<Dictionary> Value::asDictionary() const { return container<Dictionary>(ValueKind::Dictionary); }
std::shared_ptr<TypedVector> Value::asVector() const { return container<TypedVector>(ValueKind::Vector); }
std::shared_ptr<HostObject> Value::asHost() const { return container<HostObject>(ValueKind::Host); }

const Value& Value::undefinedRef() {
    static const Value undefined;
    return undefined;
}

const Value& Value::operator[](std::string_view key) const {
    if (auto* p = std::get_if<std::shared_ptr<Object>>(&data_)) return (*p)->get(key);
    if (isBackReference()) {
        // The target outlives this call: whoever holds this value holds its container.
        if (auto o = asObject()) return o->get(key);
    }
    return undefinedRef();
}

const Value& Value::operator[](std::size_t index) const {
    if (auto* p = std::get_if<std::shared_ptr<Array>>(&data_)) return (*p)->at(index);
    if (isBackReference()) {
        if (auto a = asArray()) return a->at(index);
    }
    return undefinedRef();
}

const void* Value::identity() const {
    if (auto* ref = std::get_if<BackRef>(&data_)) return ref->target.lock().get();
    return std::visit(
        [](const auto& alt) -> const void* {
            using T = std::decay_t<decltype(alt)>;
            if constexpr (std::is_same_v<T, std::shared_ptr<Array>> || std::is_same_v<T, std::shared_ptr<Object>> ||
                          std::is_same_v<T, std::shared_ptr<Dictionary>> || std::is_same_v<T, std::shared_ptr<TypedVector>> ||
                          std::is_same_v<T, std::shared_ptr<ByteArray>> || std::is_same_v<T, std::shared_ptr<HostObject>>)
                return alt.get();
            else
                return nullptr;
        },
        data_);
}

bool Value::sameAs(const Value& other) const {
    const ValueKind k = kind();
    if (k != other.kind()) {
        // 1 and 1.0 are the same number whichever way they were decoded.
        if (isNumber() && other.isNumber()) return *asNumber() == *other.asNumber();
        return false;
    }
    switch (k) {
        case ValueKind::Undefined:
        case ValueKind::Null: return true;
        case ValueKind::Boolean: return *asBool() == *other.asBool();
        case ValueKind::Integer: return *asInteger() == *other.asInteger();
        case ValueKind::Double: return *asNumber() == *other.asNumber();
        case ValueKind::String: return *asString() == *other.asString();
        case ValueKind::Date: return asDate()->ms == other.asDate()->ms;
        case ValueKind::Xml: return *asXml() == *other.asXml();
        default: return identity() == other.identity();
    }
}

std::shared_ptr<const std::string> Value::sharedString() const {
    if (auto* s = std::get_if<String>(&data_)) return s->text;
    return nullptr;
}

Value Value::shallowCopy() const {
    if (auto a = asArray()) return Value(std::make_shared<Array>(*a));
    if (auto o = asObject()) return Value(std::make_shared<Object>(*o));
    if (auto b = asByteArray()) return Value(std::make_shared<ByteArray>(*b));
    if (auto d = asDictionary()) return Value(std::make_shared<Dictionary>(*d));
    if (auto v = asVector()) return Value(std::make_shared<TypedVector>(*v));
    return *this;
}

}  // namespace lumi
