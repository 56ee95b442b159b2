#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/value/HostObject.h"

namespace lumi {

class Array;
class Object;
class ByteArray;
class Dictionary;
class TypedVector;

enum class ValueKind {
    Undefined,
    Null,
    Boolean,
    Integer,
    Double,
    String,
    Date,
    Xml,
    ByteArray,
    Array,
    Object,
    Dictionary,
    Vector,
    Host,  // an object of an application class (see HostObject.h)
};

const char* valueKindName(ValueKind kind);

// A point in time as milliseconds since the Unix epoch (UTC), the unit every server and
// wire format in the game uses.
struct Date {
    double ms = 0;
    bool operator==(const Date&) const = default;
};

// One dynamic value: everything decoded from JSON, AMF3, static data and bundles.
//
// Scalars and strings are held by value (strings share one immutable buffer, so copies are
// cheap). Arrays, objects, dictionaries, vectors and byte arrays have reference semantics: a
// copy of the Value is another handle on the same container, and a change made through one
// handle is seen by every holder, as decoded answers are edited in place after they arrive.
//
// Numbers: an integral number is held as a 64-bit Integer and anything else as a Double.
// JSON integers keep full precision up to 2^63 (server ids and chip amounts exceed 2^31);
// AMF3 integers are 29-bit and anything larger arrives as a Double, which is exact up to 2^53.
// asNumber() reads either kind as a double, asInteger() accepts an integral Double.
//
// Cycles: a decoder that meets a reference back to a container that is still being read
// stores it as a back reference, which does not own its target. A cyclic graph therefore
// frees itself when its last outside holder lets go; a back reference whose target is gone
// reads as Null.
//
// The accessors never fail hard: asX() returns an empty optional or a null pointer when the
// value is of another kind, and the caller decides what a mismatch means.
class Value {
public:
    Value() = default;  // undefined
    Value(std::nullptr_t) : data_(Null{}) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<int64_t>(i)) {}
    Value(unsigned i) : data_(static_cast<int64_t>(i)) {}
    Value(long i) : data_(static_cast<int64_t>(i)) {}
    Value(long long i) : data_(static_cast<int64_t>(i)) {}
    Value(unsigned long i);
    Value(unsigned long long i);
    Value(double d) : data_(d) {}
    Value(const char* s) : Value(std::string(s)) {}
    Value(std::string_view s) : Value(std::string(s)) {}
    Value(std::string s) : data_(String{std::make_shared<const std::string>(std::move(s))}) {}
    Value(Date d) : data_(d) {}
    Value(std::shared_ptr<Array> a);
    Value(std::shared_ptr<Object> o);
    Value(std::shared_ptr<ByteArray> b);
    Value(std::shared_ptr<Dictionary> d);
    Value(std::shared_ptr<TypedVector> v);
    Value(std::shared_ptr<HostObject> h);
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<HostObject, T> && !std::is_same_v<T, HostObject>>>
    Value(std::shared_ptr<T> h) : Value(std::shared_ptr<HostObject>(std::move(h))) {}

    static Value null() { return Value(nullptr); }
    static Value xml(std::string text, bool legacyDocument = false);
    // A non-owning link to a container that holds (directly or not) the place it is stored in.
    static Value backReference(const Value& container);

    ValueKind kind() const;
    const char* kindName() const { return valueKindName(kind()); }

    bool isUndefined() const { return kind() == ValueKind::Undefined; }
    bool isNull() const { return kind() == ValueKind::Null; }
    // Undefined or null: "no value" for readers that do not tell the two apart.
    bool isNullish() const;
    bool isBoolean() const { return kind() == ValueKind::Boolean; }
    bool isNumber() const;
    bool isString() const { return kind() == ValueKind::String; }
    bool isBackReference() const { return std::holds_alternative<BackRef>(data_); }

    std::optional<bool> asBool() const;
    std::optional<int64_t> asInteger() const;
    std::optional<double> asNumber() const;
    // The view stays valid as long as this Value (or another holder of the string) lives.
    std::optional<std::string_view> asString() const;
    std::optional<Date> asDate() const;
    // XML text, for either XML marker.
    std::optional<std::string_view> asXml() const;
    bool isLegacyXmlDocument() const;

    std::shared_ptr<Array> asArray() const;
    std::shared_ptr<Object> asObject() const;
    std::shared_ptr<ByteArray> asByteArray() const;
    std::shared_ptr<Dictionary> asDictionary() const;
    std::shared_ptr<TypedVector> asVector() const;
    std::shared_ptr<HostObject> asHost() const;
    // The host object as T, or null when it is none or of another class.
    template <typename T>
    std::shared_ptr<T> asHost() const { return std::dynamic_pointer_cast<T>(asHost()); }

    // Member of an object (undefined when this is not an object or has no such member).
    const Value& operator[](std::string_view key) const;
    // Dense element of an array (undefined when out of range or not an array).
    const Value& operator[](std::size_t index) const;
    const Value& operator[](int index) const { return (*this)[static_cast<std::size_t>(index < 0 ? SIZE_MAX : index)]; }

    // The same value: equal scalars and strings, or the same container.
    bool sameAs(const Value& other) const;
    // The address of the container, for identity maps; null for scalars and strings.
    const void* identity() const;

    // Shallow copy: a new container holding the same members (scalars are returned as they are).
    Value shallowCopy() const;

    // The shared string buffer, for holders that keep it.
    std::shared_ptr<const std::string> sharedString() const;

    static const Value& undefinedRef();

private:
    struct Null {};
    struct String {
        std::shared_ptr<const std::string> text;
    };
    struct Xml {
        std::shared_ptr<const std::string> text;
        bool legacyDocument = false;
    };
    struct BackRef {
        std::weak_ptr<void> target;
        ValueKind kind = ValueKind::Null;
    };
    using Data = std::variant<std::monostate, Null, bool, int64_t, double, String, Date, Xml,
                              std::shared_ptr<ByteArray>, std::shared_ptr<Array>,
                              std::shared_ptr<Object>, std::shared_ptr<Dictionary>,
                              std::shared_ptr<TypedVector>, std::shared_ptr<HostObject>, BackRef>;

    template <typename T>
    std::shared_ptr<T> container(ValueKind want) const;

    Data data_;
};

}  // namespace lumi
