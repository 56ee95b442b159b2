#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/record/BuiltinClasses.h"
#include "core/record/ClassInfo.h"
#include "core/record/ClassValue.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/record/Record.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"

namespace lumi {

// Raises the error of a value that a field of that type cannot hold.
[[noreturn]] void throwCoercionError(const Value& v, std::string_view typeName);

// How a C++ field type is seen from data: its declared class (type(), none for an untyped
// Value field), and the conversions to and from Value. fromValue takes null as "no value"
// (0, false, an empty text, an empty list or a null pointer) and raises a type error for a
// value the type cannot hold, such as a record of another class.
//
// Supported: bool, int32_t (int), uint32_t (uint), double and int64_t (Number), std::string
// and std::optional<std::string> (String), Date and std::optional<Date>, Value (untyped),
// shared pointers to Object, Array, Dictionary, ByteArray, TypedVector, FunctionValue and any
// record class, const ClassInfo* (Class), std::vector<E> (a typed list of E),
// std::optional<std::vector<E>> (a list that may be absent) and std::map<std::string, E> (a
// dictionary of E) for any supported E.
template <typename M, typename Enable = void>
struct ValueCodec;

template <>
struct ValueCodec<bool> {
    static const ClassInfo* type() { return &BuiltinClasses::boolean(); }
    static Value toValue(bool b) { return Value(b); }
    static bool fromValue(const Value& v) { return Coercion::toBoolean(v); }
};

template <>
struct ValueCodec<int32_t> {
    static const ClassInfo* type() { return &BuiltinClasses::int32(); }
    static Value toValue(int32_t i) { return Value(i); }
    static int32_t fromValue(const Value& v) { return Coercion::toInt32(v); }
};

template <>
struct ValueCodec<uint32_t> {
    static const ClassInfo* type() { return &BuiltinClasses::uint32(); }
    static Value toValue(uint32_t i) { return Value(i); }
    static uint32_t fromValue(const Value& v) { return Coercion::toUint32(v); }
};

template <>
struct ValueCodec<double> {
    static const ClassInfo* type() { return &BuiltinClasses::number(); }
    static Value toValue(double d) { return Value(d); }
    static double fromValue(const Value& v) { return Coercion::toNumber(v); }
};

// Chip amounts and server ids pass 2^31: a Number on the wire, a whole number here.
template <>
struct ValueCodec<int64_t> {
    static const ClassInfo* type() { return &BuiltinClasses::number(); }
    static Value toValue(int64_t i) { return Value(static_cast<long long>(i)); }
    static int64_t fromValue(const Value& v) {
        if (auto i = v.asInteger(); i && v.kind() == ValueKind::Integer) return *i;
        const double d = std::trunc(Coercion::toNumber(v));
        return std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0 ? static_cast<int64_t>(d) : 0;
    }
};

template <>
struct ValueCodec<std::string> {
    static const ClassInfo* type() { return &BuiltinClasses::string(); }
    static Value toValue(const std::string& s) { return Value(s); }
    static std::string fromValue(const Value& v) {
        if (v.isNullish()) return {};
        if (auto s = v.asString()) return std::string(*s);
        return Coercion::toText(v);
    }
};

template <>
struct ValueCodec<std::optional<std::string>> {
    static const ClassInfo* type() { return &BuiltinClasses::string(); }
    static Value toValue(const std::optional<std::string>& s) { return s ? Value(*s) : Value::null(); }
    static std::optional<std::string> fromValue(const Value& v) {
        if (v.isNullish()) return std::nullopt;
        return ValueCodec<std::string>::fromValue(v);
    }
};

template <>
struct ValueCodec<std::optional<Date>> {
    static const ClassInfo* type() { return &BuiltinClasses::date(); }
    static Value toValue(const std::optional<Date>& d) { return d ? Value(*d) : Value::null(); }
    static std::optional<Date> fromValue(const Value& v) {
        if (v.isNullish()) return std::nullopt;
        if (auto d = v.asDate()) return *d;
        if (auto n = v.asNumber()) return Date{*n};
        throwCoercionError(v, "Date");
    }
};

template <>
struct ValueCodec<Date> {
    static const ClassInfo* type() { return &BuiltinClasses::date(); }
    static Value toValue(Date d) { return Value(d); }
    static Date fromValue(const Value& v) { return ValueCodec<std::optional<Date>>::fromValue(v).value_or(Date{0}); }
};

template <>
struct ValueCodec<Value> {
    static const ClassInfo* type() { return nullptr; }
    static Value toValue(const Value& v) { return v; }
    static Value fromValue(const Value& v) { return v; }
};

// Handles on the platform's containers (Ref or shared_ptr, as the container is held): exactly
// that kind of container, or null.
template <typename P, const ClassInfo& (*Declared)(), P (Value::*Read)() const>
struct ContainerCodec {
    static const ClassInfo* type() { return &Declared(); }
    static Value toValue(const P& c) { return Value(c); }
    static P fromValue(const Value& v) {
        if (v.isNullish()) return nullptr;
        if (auto c = (v.*Read)()) return c;
        throwCoercionError(v, Declared().fullName());
    }
};

template <>
struct ValueCodec<Ref<Object>> : ContainerCodec<Ref<Object>, &BuiltinClasses::object, &Value::asObject> {};
template <>
struct ValueCodec<Ref<Array>> : ContainerCodec<Ref<Array>, &BuiltinClasses::array, &Value::asArray> {};
template <>
struct ValueCodec<std::shared_ptr<Dictionary>>
    : ContainerCodec<std::shared_ptr<Dictionary>, &BuiltinClasses::dictionary, &Value::asDictionary> {};
template <>
struct ValueCodec<std::shared_ptr<ByteArray>>
    : ContainerCodec<std::shared_ptr<ByteArray>, &BuiltinClasses::byteArray, &Value::asByteArray> {};

template <>
struct ValueCodec<std::shared_ptr<TypedVector>> {
    static const ClassInfo* type() { return &BuiltinClasses::vectorOf(nullptr); }
    static Value toValue(const std::shared_ptr<TypedVector>& v) { return Value(v); }
    static std::shared_ptr<TypedVector> fromValue(const Value& v) {
        if (v.isNullish()) return nullptr;
        if (auto vec = v.asVector()) return vec;
        throwCoercionError(v, "Vector.<*>");
    }
};

template <>
struct ValueCodec<std::shared_ptr<FunctionValue>> {
    static const ClassInfo* type() { return &BuiltinClasses::function(); }
    static Value toValue(const std::shared_ptr<FunctionValue>& f) { return Value(f); }
    static std::shared_ptr<FunctionValue> fromValue(const Value& v) {
        if (v.isNullish()) return nullptr;
        if (auto f = v.asHost<FunctionValue>()) return f;
        throwCoercionError(v, "Function");
    }
};

template <typename T>
struct ValueCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Record, T>>> {
    static const ClassInfo* type() { return &T::classInfo(); }
    static Value toValue(const std::shared_ptr<T>& r) { return Value(r); }
    static std::shared_ptr<T> fromValue(const Value& v) {
        if (v.isNullish()) return nullptr;
        if (auto r = v.asHost<T>()) return r;
        throwCoercionError(v, T::classInfo().fullName());
    }
};

template <>
struct ValueCodec<const ClassInfo*> {
    static const ClassInfo* type() { return &BuiltinClasses::classType(); }
    static Value toValue(const ClassInfo* c) { return c ? ClassValue::of(*c) : Value::null(); }
    static const ClassInfo* fromValue(const Value& v) {
        if (v.isNullish()) return nullptr;
        if (auto c = v.asHost<ClassValue>()) return &c->classInfo();
        throwCoercionError(v, "Class");
    }
};

// Appends a value to a typed list in the list's own storage.
void appendToVector(TypedVector& vec, const Value& v);

template <typename E>
struct ValueCodec<std::vector<E>> {
    static const ClassInfo* type() { return &BuiltinClasses::vectorOf(ValueCodec<E>::type()); }
    static Value toValue(const std::vector<E>& list) {
        Value out = BuiltinClasses::vectorOf(ValueCodec<E>::type()).newInstance();
        auto vec = out.asVector();
        for (const E& e : list) appendToVector(*vec, ValueCodec<E>::toValue(e));
        return out;
    }
    static std::vector<E> fromValue(const Value& v) {
        std::vector<E> out;
        if (v.isNullish()) return out;
        if (auto a = v.asArray()) {
            for (const Value& e : a->dense) out.push_back(ValueCodec<E>::fromValue(e));
        } else if (auto vec = v.asVector()) {
            for (std::size_t i = 0; i < vec->size(); ++i) out.push_back(ValueCodec<E>::fromValue(vec->at(i)));
        } else {
            throwCoercionError(v, type()->fullName());
        }
        return out;
    }
};

// A list that may be absent: null stands for none, anything else is read as the list.
template <typename E>
struct ValueCodec<std::optional<std::vector<E>>> {
    static const ClassInfo* type() { return ValueCodec<std::vector<E>>::type(); }
    static Value toValue(const std::optional<std::vector<E>>& list) {
        return list ? ValueCodec<std::vector<E>>::toValue(*list) : Value::null();
    }
    static std::optional<std::vector<E>> fromValue(const Value& v) {
        if (v.isNullish()) return std::nullopt;
        return ValueCodec<std::vector<E>>::fromValue(v);
    }
};

template <typename E>
struct ValueCodec<std::map<std::string, E>> {
    static const ClassInfo* type() { return &BuiltinClasses::dictionary(); }
    // The values' type, which the dictionary itself does not carry.
    static const ClassInfo* element() { return ValueCodec<E>::type(); }
    static Value toValue(const std::map<std::string, E>& map) {
        auto dict = Dictionary::make();
        for (const auto& [k, e] : map) dict->set(Value(k), ValueCodec<E>::toValue(e));
        return Value(dict);
    }
    static std::map<std::string, E> fromValue(const Value& v) {
        std::map<std::string, E> out;
        if (v.isNullish()) return out;
        if (auto d = v.asDictionary()) {
            for (const auto& [k, e] : d->entries()) out[Coercion::toText(k)] = ValueCodec<E>::fromValue(e);
        } else if (auto o = v.asObject()) {
            for (const auto& [k, e] : o->members()) out[k.str()] = ValueCodec<E>::fromValue(e);
        } else {
            throwCoercionError(v, "Dictionary");
        }
        return out;
    }
};

}  // namespace lumi
