#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/value/HostObject.h"
#include "platform/value/Ref.h"
#include "platform/value/SharedString.h"

namespace lumi {

class Array;
class Object;
class ByteArray;
class Dictionary;
class TypedVector;

namespace detail {
// Freeing an array or object is compiled once, in Value.cpp, so that code holding a Ref to one
// needs only its declaration.
template <>
void release<Array>(const Array* p);
template <>
void release<Object>(const Object* p);
}  // namespace detail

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
// Scalars and strings are held by value (strings share one immutable block, so copies are
// cheap, and a string met again by a decoder is held once). Arrays, objects, dictionaries,
// vectors and byte arrays have reference semantics: a copy of the Value is another handle on
// the same container, and a change made through one handle is seen by every holder, as decoded
// answers are edited in place after they arrive. A Value is 16 bytes: arrays and objects are
// counted in their own block (Ref), so a tree costs one block per container and per distinct
// string.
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
//
// Values belong to one thread (the client runs on one): their counts are not atomic.
class Value {
public:
    Value() = default;  // undefined
    Value(std::nullptr_t) : tag_(Tag::Null) {}
    Value(bool b) : tag_(Tag::Boolean) { p_.b = b; }
    Value(int i) : tag_(Tag::Integer) { p_.i = i; }
    Value(unsigned i) : tag_(Tag::Integer) { p_.i = i; }
    Value(long i) : tag_(Tag::Integer) { p_.i = i; }
    Value(long long i) : tag_(Tag::Integer) { p_.i = i; }
    Value(unsigned long i);
    Value(unsigned long long i);
    Value(double d) : tag_(Tag::Double) { p_.d = d; }
    Value(const char* s) : Value(std::string_view(s)) {}
    Value(std::string_view s) : Value(SharedString(s)) {}
    Value(const std::string& s) : Value(std::string_view(s)) {}
    Value(SharedString s) : tag_(Tag::String) { p_.s = std::exchange(s.rep_, nullptr); }
    Value(Date d) : tag_(Tag::Date) { p_.d = d.ms; }
    Value(Ref<Array> a);
    Value(Ref<Object> o);
    Value(std::shared_ptr<ByteArray> b);
    Value(std::shared_ptr<Dictionary> d);
    Value(std::shared_ptr<TypedVector> v);
    Value(std::shared_ptr<HostObject> h);
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<HostObject, T> && !std::is_same_v<T, HostObject>>>
    Value(std::shared_ptr<T> h) : Value(std::shared_ptr<HostObject>(std::move(h))) {}

    Value(const Value& other) : p_(other.p_), tag_(other.tag_), flag_(other.flag_) {
        if (counted()) retain();
    }
    Value(Value&& other) noexcept : p_(other.p_), tag_(other.tag_), flag_(other.flag_) { other.tag_ = Tag::Undefined; }
    Value& operator=(const Value& other) {
        Value(other).swap(*this);
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        Value(std::move(other)).swap(*this);
        return *this;
    }
    ~Value() {
        if (counted()) release();
    }
    void swap(Value& other) noexcept {
        std::swap(p_, other.p_);
        std::swap(tag_, other.tag_);
        std::swap(flag_, other.flag_);
    }

    static Value null() { return Value(nullptr); }
    static Value xml(std::string_view text, bool legacyDocument = false);
    // A non-owning link to a container that holds (directly or not) the place it is stored in.
    static Value backReference(const Value& container);

    ValueKind kind() const {
        switch (tag_) {
            case Tag::Undefined: return ValueKind::Undefined;
            case Tag::Null: return ValueKind::Null;
            case Tag::Boolean: return ValueKind::Boolean;
            case Tag::Integer: return ValueKind::Integer;
            case Tag::Double: return ValueKind::Double;
            case Tag::Date: return ValueKind::Date;
            case Tag::String: return ValueKind::String;
            case Tag::Xml: return ValueKind::Xml;
            case Tag::Array: return ValueKind::Array;
            case Tag::Object: return ValueKind::Object;
            case Tag::Boxed: return static_cast<ValueKind>(flag_);
            default: return backReferenceKind();
        }
    }
    const char* kindName() const { return valueKindName(kind()); }

    bool isUndefined() const { return tag_ == Tag::Undefined; }
    bool isNull() const { return kind() == ValueKind::Null; }
    // Undefined or null: "no value" for readers that do not tell the two apart.
    bool isNullish() const;
    bool isBoolean() const { return tag_ == Tag::Boolean; }
    bool isNumber() const { return tag_ == Tag::Integer || tag_ == Tag::Double; }
    bool isString() const { return tag_ == Tag::String; }
    bool isBackReference() const { return tag_ == Tag::BackArray || tag_ == Tag::BackObject || tag_ == Tag::BackOther; }

    std::optional<bool> asBool() const {
        if (tag_ == Tag::Boolean) return p_.b;
        return std::nullopt;
    }
    std::optional<int64_t> asInteger() const {
        if (tag_ == Tag::Integer) return p_.i;
        if (tag_ == Tag::Double) return integralDouble();
        return std::nullopt;
    }
    std::optional<double> asNumber() const {
        if (tag_ == Tag::Integer) return static_cast<double>(p_.i);
        if (tag_ == Tag::Double) return p_.d;
        return std::nullopt;
    }
    // The view stays valid as long as this Value (or another holder of the string) lives.
    std::optional<std::string_view> asString() const {
        if (tag_ != Tag::String) return std::nullopt;
        return p_.s ? p_.s->view() : std::string_view();
    }
    std::optional<Date> asDate() const;
    // XML text, for either XML marker.
    std::optional<std::string_view> asXml() const;
    bool isLegacyXmlDocument() const;

    Ref<Array> asArray() const;
    Ref<Object> asObject() const;
    // The array or object without taking a count, for walks over a tree that someone holds:
    // valid as long as this value (or another owner of the container) holds it.
    Array* borrowArray() const {
        if (tag_ == Tag::Array || (tag_ == Tag::BackArray && detail::countsOf(p_.a).strong != 0)) return p_.a;
        return nullptr;
    }
    Object* borrowObject() const {
        if (tag_ == Tag::Object || (tag_ == Tag::BackObject && detail::countsOf(p_.o).strong != 0)) return p_.o;
        return nullptr;
    }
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

    // The string as a shared text (another holder of the same block), for holders that keep it.
    std::optional<SharedString> sharedString() const;

    static const Value& undefinedRef();

private:
    // Tags from String on hold a count.
    enum class Tag : uint8_t {
        Undefined, Null, Boolean, Integer, Double, Date,
        String, Xml, Array, Object, BackArray, BackObject, Boxed, BackOther,
    };
    struct Box;      // a container of the kinds held by std::shared_ptr
    struct WeakBox;  // a back reference to one of those

    bool counted() const { return tag_ >= Tag::String; }
    ValueKind backReferenceKind() const;
    std::optional<int64_t> integralDouble() const;
    void retain() const;
    void release();
    template <typename T>
    std::shared_ptr<T> boxed(ValueKind want) const;

    union Payload {
        uint64_t raw;
        bool b;
        int64_t i;
        double d;
        detail::StringRep* s;  // null for the empty string
        Array* a;
        Object* o;
        Box* box;
        WeakBox* weak;
    };
    Payload p_{0};
    Tag tag_ = Tag::Undefined;
    // Xml: 1 for the legacy document marker. Boxed and BackOther: the ValueKind held.
    uint8_t flag_ = 0;
};

}  // namespace lumi
