/*
 * Implements the parts of the dynamic value that manage ownership, read containers and compare. A
 * tag picks the live member of the payload union, and copying and destroying go through retain and
 * release, which must treat each tag alike or counts drift. Arrays and objects carry their counts
 * in their own block, while the other container kinds sit in a counted box around a
 * std::shared_ptr. Back references hold only a weak count or a weak_ptr, so readers check that the
 * target still lives before touching it.
 */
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

namespace detail {
namespace {
// Drops one owning count and, with the last one, runs the destructor. The memory outlives the
// object while weak counts remain, because back references still read the strong count from that
// block; the last weak release then frees it.
template <typename T>
void releaseCounted(const T* p) {
    RefCounts& c = countsOf(p);
    if (--c.strong != 0) return;
    // The object's own members may hold weak links back to it (a cycle closed by a back
    // reference); the extra weak count keeps the block while the destructor lets them go.
    ++c.weak;
    const_cast<T*>(p)->~T();
    if (--c.weak == 0) freeBlock(c);
}
}  // namespace

template <>
void release<Array>(const Array* p) {
    releaseCounted(p);
}
template <>
void release<Object>(const Object* p) {
    releaseCounted(p);
}
}  // namespace detail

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
    // Reached only by a number that is no enumerator, since each kind returns above.
    return "?";
}

// The kinds whose containers are held by std::shared_ptr, boxed in one counted block that
// every copy of the Value shares.
struct Value::Box {
    std::shared_ptr<void> target;
};

// A back reference to one of those kinds: it watches the container without owning it.
struct Value::WeakBox {
    std::weak_ptr<void> target;
};

// Values past the int64 range turn into the nearest double: 2^63 - 1 stays an Integer, 2^63
// becomes the Double 9223372036854775808.0.
Value::Value(unsigned long i) {
    if (i > static_cast<unsigned long>(std::numeric_limits<int64_t>::max())) {
        tag_ = Tag::Double;
        p_.d = static_cast<double>(i);
    } else {
        tag_ = Tag::Integer;
        p_.i = static_cast<int64_t>(i);
    }
}
Value::Value(unsigned long long i) : Value(static_cast<unsigned long>(i)) {}

// Takes over the count the Ref held, so nothing is retained here. An empty Ref becomes Null, not
// Undefined.
Value::Value(Ref<Array> a) {
    if (!a) {
        tag_ = Tag::Null;
        return;
    }
    tag_ = Tag::Array;
    p_.a = a.release();
}

Value::Value(Ref<Object> o) {
    if (!o) {
        tag_ = Tag::Null;
        return;
    }
    tag_ = Tag::Object;
    p_.o = o.release();
}

namespace {

// Shared by the four constructors below. Value's Box and Tag are private, so this free function
// receives them as deduced types instead of naming them. The kind goes into the flag because the
// box erases the container's type; boxed() relies on it to cast back.
template <typename T>
void boxInto(std::shared_ptr<T> p, ValueKind kind, auto& tag, auto& flag, auto& box, auto boxedTag, auto nullTag) {
    if (!p) {
        tag = nullTag;
        return;
    }
    using Box = std::remove_pointer_t<std::remove_reference_t<decltype(box)>>;
    box = makeRef<Box>(Box{std::shared_ptr<void>(std::move(p))}).release();
    tag = boxedTag;
    flag = static_cast<uint8_t>(kind);
}

}  // namespace

Value::Value(std::shared_ptr<ByteArray> b) { boxInto(std::move(b), ValueKind::ByteArray, tag_, flag_, p_.box, Tag::Boxed, Tag::Null); }
Value::Value(std::shared_ptr<Dictionary> d) { boxInto(std::move(d), ValueKind::Dictionary, tag_, flag_, p_.box, Tag::Boxed, Tag::Null); }
Value::Value(std::shared_ptr<TypedVector> v) { boxInto(std::move(v), ValueKind::Vector, tag_, flag_, p_.box, Tag::Boxed, Tag::Null); }
Value::Value(std::shared_ptr<HostObject> h) { boxInto(std::move(h), ValueKind::Host, tag_, flag_, p_.box, Tag::Boxed, Tag::Null); }

// Adds the count a fresh copy needs, after the payload pointer has been copied. Back references to
// arrays and objects add a weak count; BackOther adds an ordinary count on its WeakBox, which
// leaves the container's own owners unchanged.
void Value::retain() const {
    switch (tag_) {
        case Tag::String:
        case Tag::Xml:
            if (p_.s) detail::StringRep::retain(p_.s);
            return;
        case Tag::Array: detail::retain(p_.a); return;
        case Tag::Object: detail::retain(p_.o); return;
        case Tag::BackArray: detail::retainWeak(detail::countsOf(p_.a)); return;
        case Tag::BackObject: detail::retainWeak(detail::countsOf(p_.o)); return;
        case Tag::Boxed: detail::retain(p_.box); return;
        case Tag::BackOther: detail::retain(p_.weak); return;
        default: return;
    }
}

// Gives back what retain() or a constructor took. Tag and payload stay as they were, so this may
// run only once for each count held, as the destructor does.
void Value::release() {
    switch (tag_) {
        case Tag::String:
        case Tag::Xml:
            if (p_.s) detail::StringRep::release(p_.s);
            return;
        case Tag::Array: detail::release(p_.a); return;
        case Tag::Object: detail::release(p_.o); return;
        case Tag::BackArray: detail::releaseWeak(detail::countsOf(p_.a)); return;
        case Tag::BackObject: detail::releaseWeak(detail::countsOf(p_.o)); return;
        case Tag::Boxed: detail::release(p_.box); return;
        case Tag::BackOther: detail::release(p_.weak); return;
        default: return;
    }
}

Value Value::xml(std::string_view text, bool legacyDocument) {
    Value v;
    v.p_.s = text.empty() ? nullptr : detail::StringRep::make(text);
    // The tag is set after the block exists: were the allocation to throw, v would still be
    // Undefined and its destructor would release nothing.
    v.tag_ = Tag::Xml;
    v.flag_ = legacyDocument ? 1 : 0;
    return v;
}

// Linking to a back reference links to its target, not to the reference. A target already gone
// gives Null, and a scalar comes back as a plain copy.
Value Value::backReference(const Value& container) {
    Value v;
    switch (container.tag_) {
        case Tag::Array:
        case Tag::BackArray:
            if (container.tag_ == Tag::BackArray && detail::countsOf(container.p_.a).strong == 0) return Value(nullptr);
            v.tag_ = Tag::BackArray;
            v.p_.a = container.p_.a;
            detail::retainWeak(detail::countsOf(v.p_.a));
            return v;
        case Tag::Object:
        case Tag::BackObject:
            if (container.tag_ == Tag::BackObject && detail::countsOf(container.p_.o).strong == 0) return Value(nullptr);
            v.tag_ = Tag::BackObject;
            v.p_.o = container.p_.o;
            detail::retainWeak(detail::countsOf(v.p_.o));
            return v;
        case Tag::Boxed:
            // The WeakBox is new, but copies of the resulting Value share it.
            v.p_.weak = makeRef<WeakBox>(WeakBox{container.p_.box->target}).release();
            v.tag_ = Tag::BackOther;
            v.flag_ = container.flag_;
            return v;
        case Tag::BackOther:
            if (container.p_.weak->target.expired()) return Value(nullptr);
            return container;
        default: return container;  // not a container: nothing to hold weakly
    }
}

// Worked out anew on each call, so the same Value can report Array now and Null once the last
// owner has let go.
ValueKind Value::backReferenceKind() const {
    switch (tag_) {
        case Tag::BackArray: return detail::countsOf(p_.a).strong == 0 ? ValueKind::Null : ValueKind::Array;
        case Tag::BackObject: return detail::countsOf(p_.o).strong == 0 ? ValueKind::Null : ValueKind::Object;
        case Tag::BackOther: return p_.weak->target.expired() ? ValueKind::Null : static_cast<ValueKind>(flag_);
        default: return ValueKind::Undefined;
    }
}

// Goes through kind(), so a back reference whose target is gone counts as nullish too.
bool Value::isNullish() const {
    auto k = kind();
    return k == ValueKind::Undefined || k == ValueKind::Null;
}

// Reads the payload as a double without checking the tag, so callers test for Double first. The
// upper bound is exclusive because 2^63 is one past the largest int64, while -2^63 fits: 3.0 gives
// 3, but 3.5, NaN and 2^63 give nothing.
std::optional<int64_t> Value::integralDouble() const {
    const double d = p_.d;
    // Only doubles that are whole and inside the int64 range are integers.
    if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
        return static_cast<int64_t>(d);
    return std::nullopt;
}

std::optional<Date> Value::asDate() const {
    if (tag_ == Tag::Date) return Date{p_.d};
    return std::nullopt;
}

std::optional<std::string_view> Value::asXml() const {
    if (tag_ != Tag::Xml) return std::nullopt;
    return p_.s ? p_.s->view() : std::string_view();
}

bool Value::isLegacyXmlDocument() const { return tag_ == Tag::Xml && flag_ == 1; }

// The strong count is checked before sharing, as a new owner cannot bring back an array whose
// destructor has run.
Ref<Array> Value::asArray() const {
    if (tag_ == Tag::Array) return Ref<Array>::share(p_.a);
    if (tag_ == Tag::BackArray && detail::countsOf(p_.a).strong != 0) return Ref<Array>::share(p_.a);
    return nullptr;
}

Ref<Object> Value::asObject() const {
    if (tag_ == Tag::Object) return Ref<Object>::share(p_.o);
    if (tag_ == Tag::BackObject && detail::countsOf(p_.o).strong != 0) return Ref<Object>::share(p_.o);
    return nullptr;
}

// The flag must match before the cast, since the stored pointer is void and nothing else tells its
// type. For a back reference, lock() yields null once the container is gone.
template <typename T>
std::shared_ptr<T> Value::boxed(ValueKind want) const {
    if (static_cast<ValueKind>(flag_) != want) return nullptr;
    if (tag_ == Tag::Boxed) return std::static_pointer_cast<T>(p_.box->target);
    if (tag_ == Tag::BackOther) return std::static_pointer_cast<T>(p_.weak->target.lock());
    return nullptr;
}

std::shared_ptr<ByteArray> Value::asByteArray() const { return boxed<ByteArray>(ValueKind::ByteArray); }
std::shared_ptr<Dictionary> Value::asDictionary() const { return boxed<Dictionary>(ValueKind::Dictionary); }
std::shared_ptr<TypedVector> Value::asVector() const { return boxed<TypedVector>(ValueKind::Vector); }
std::shared_ptr<HostObject> Value::asHost() const { return boxed<HostObject>(ValueKind::Host); }

// One object for the whole run, so lookups that miss can return a reference that stays valid.
const Value& Value::undefinedRef() {
    static const Value undefined;
    return undefined;
}

const Value& Value::operator[](std::string_view key) const {
    // A back reference's target outlives this call: whoever holds this value holds its container.
    if (tag_ == Tag::Object || (tag_ == Tag::BackObject && detail::countsOf(p_.o).strong != 0)) return p_.o->get(key);
    return undefinedRef();
}

// The int overload turns a negative index into SIZE_MAX before it gets here.
const Value& Value::operator[](std::size_t index) const {
    if (tag_ == Tag::Array || (tag_ == Tag::BackArray && detail::countsOf(p_.a).strong != 0)) return p_.a->at(index);
    return undefinedRef();
}

// An owning handle and a live back reference to one container give the same address, so an
// identity map sees them as one.
const void* Value::identity() const {
    switch (tag_) {
        case Tag::Array: return p_.a;
        case Tag::Object: return p_.o;
        case Tag::BackArray: return detail::countsOf(p_.a).strong == 0 ? nullptr : p_.a;
        case Tag::BackObject: return detail::countsOf(p_.o).strong == 0 ? nullptr : p_.o;
        case Tag::Boxed: return p_.box->target.get();
        // The temporary owner ends with this statement; the address does not keep the container
        // alive.
        case Tag::BackOther: return p_.weak->target.lock().get();
        default: return nullptr;
    }
}

// Kinds are compared with back references resolved, so a live one equals an owning handle on its
// target, and a dead one equals Null. Mixed numbers are compared as doubles: Integer 2^53 + 1
// rounds to 2^53 and matches that Double, whereas two Integers compare exactly. A NaN Double is
// not the same as itself.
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
        // Strings sharing a block, or both empty with null pointers, match without reading their
        // bytes.
        case ValueKind::String: return p_.s == other.p_.s || *asString() == *other.asString();
        case ValueKind::Date: return asDate()->ms == other.asDate()->ms;
        case ValueKind::Xml: return *asXml() == *other.asXml();
        // Containers match by address, so two arrays with equal elements are still different
        // values.
        default: return identity() == other.identity();
    }
}

std::optional<SharedString> Value::sharedString() const {
    if (tag_ != Tag::String) return std::nullopt;
    // This extra count belongs to the returned text, which then outlives this Value if need be.
    if (p_.s) detail::StringRep::retain(p_.s);
    return SharedString(p_.s);
}

// The accessors resolve back references, so copying a live one gives a new container that the
// result owns. Host objects are not duplicated: they fall through to the last line, which returns
// another handle on the same object.
Value Value::shallowCopy() const {
    if (auto a = asArray()) return Value(makeRef<Array>(*a));
    if (auto o = asObject()) return Value(makeRef<Object>(*o));
    if (auto b = asByteArray()) return Value(std::make_shared<ByteArray>(*b));
    if (auto d = asDictionary()) return Value(std::make_shared<Dictionary>(*d));
    if (auto v = asVector()) return Value(std::make_shared<TypedVector>(*v));
    return *this;
}

}  // namespace lumi
