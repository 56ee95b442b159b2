/*
 * Moves data between dynamically typed Values and C++ types, with the conversion picked at compile
 * time by template specialization. Each specialization offers the same three static functions:
 * type() describes the C++ type, from() reads a Value into an out parameter, and to() builds a
 * Value again. The caller hands a ReflectType back to from() and to(), and the codecs that depend
 * on choice names or nullability read them from that descriptor instead of calling type() again.
 * Scalars need only ReflectConversion, while points, rectangles and object references also ask the
 * registry. The content of out counts only when from() returned true.
 */
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/reflect/ReflectConversion.h"
#include "platform/reflect/ReflectDefinition.h"
#include "platform/reflect/ReflectKind.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/reflect/ReflectType.h"
#include "platform/value/Array.h"
#include "platform/value/Value.h"

namespace lumi {

// How one C++ type of a property or argument meets data: its ReflectType, the conversion from
// a Value (ReflectConversion's rules; false when refused) and back. The declaration lines of
// ReflectClassBuilder pick the codec from the C++ types of their getters, setters and
// parameters:
//
//   double, float                       Number
//   integers                            Integer (the type's range)
//   bool                                Flag
//   std::string                         Text
//   RgbColor                            Color
//   an enumeration                      Choice, named by `reflectChoices(const E*)`, found by ADL
//   Point, Rectangle                    Point, Rectangle; std::optional of either is nullable
//   Value                               Value; ListValue, PlainObjectValue, XmlValue narrow it
//   std::shared_ptr<C>                  Instance of C's registered class, nullable
//   std::vector<std::shared_ptr<C>>     List of such instances, each an object or a definition
template <typename D, typename = void>
struct ReflectCodec;

// The conversion itself is done in double for both types, so a float loses digits only at the
// final cast: 0.1 arrives as a double and is then rounded to float precision.
template <typename D>
struct ReflectCodec<D, std::enable_if_t<std::is_floating_point_v<D>>> {
    static ReflectType type() { return ReflectType::of(ReflectKind::Number); }
    static bool from(const Value& v, const ReflectType&, const ReflectRegistry&, D& out) {
        const auto d = ReflectConversion::toNumber(v);
        if (!d) return false;
        out = static_cast<D>(*d);
        return true;
    }
    static Value to(D d, const ReflectType&, const ReflectRegistry&) { return Value(static_cast<double>(d)); }
};

// bool is an integral type in C++ but is kept out here, because it has its own codec with flag
// rules instead of number rules.
template <typename D>
struct ReflectCodec<D, std::enable_if_t<std::is_integral_v<D> && !std::is_same_v<D, bool>>> {
    static ReflectType type() {
        ReflectType t = ReflectType::of(ReflectKind::Integer);
        // digits counts value bits without the sign bit: 31 for int32_t, 32 for uint32_t. Together
        // with integerSigned it fixes the range, and from() passes the same count to the
        // conversion.
        t.integerDigits = std::numeric_limits<D>::digits;
        t.integerSigned = std::is_signed_v<D>;
        return t;
    }
    static bool from(const Value& v, const ReflectType&, const ReflectRegistry&, D& out) {
        // The signed and unsigned paths are separate because the upper half of a 64-bit unsigned
        // range does not fit int64_t. The range check is done against D's own digits, so the cast
        // to D below cannot change the number.
        if constexpr (std::is_signed_v<D>) {
            const auto i = ReflectConversion::toSigned(v, std::numeric_limits<D>::digits);
            if (!i) return false;
            out = static_cast<D>(*i);
        } else {
            const auto u = ReflectConversion::toUnsigned(v, std::numeric_limits<D>::digits);
            if (!u) return false;
            out = static_cast<D>(*u);
        }
        return true;
    }
    static Value to(D d, const ReflectType&, const ReflectRegistry&) {
        // Only an unsigned type as wide as long long can hold a number that the cast below could
        // not represent. Such a number, 2^63 or more, goes out as a double, which may round it;
        // smaller ones stay exact integers.
        if constexpr (std::is_unsigned_v<D> && sizeof(D) >= sizeof(long long)) {
            if (d > static_cast<D>(std::numeric_limits<long long>::max())) return Value(static_cast<double>(d));
        }
        return Value(static_cast<long long>(d));
    }
};

template <>
struct ReflectCodec<bool> {
    static ReflectType type() { return ReflectType::of(ReflectKind::Flag); }
    static bool from(const Value& v, const ReflectType&, const ReflectRegistry&, bool& out) {
        const auto b = ReflectConversion::toFlag(v);
        if (!b) return false;
        out = *b;
        return true;
    }
    static Value to(bool b, const ReflectType&, const ReflectRegistry&) { return Value(b); }
};

template <>
struct ReflectCodec<std::string> {
    static ReflectType type() { return ReflectType::of(ReflectKind::Text); }
    static bool from(const Value& v, const ReflectType&, const ReflectRegistry&, std::string& out) {
        // Not const, so that the converted text can be moved into out instead of copied.
        auto s = ReflectConversion::toText(v);
        if (!s) return false;
        out = std::move(*s);
        return true;
    }
    static Value to(const std::string& s, const ReflectType&, const ReflectRegistry&) { return Value(s); }
};

template <>
struct ReflectCodec<RgbColor> {
    static ReflectType type() { return ReflectType::of(ReflectKind::Color); }
    static bool from(const Value& v, const ReflectType&, const ReflectRegistry&, RgbColor& out) {
        const auto c = ReflectConversion::toColor(v);
        if (!c) return false;
        out = *c;
        return true;
    }
    // The colour goes out as the number it holds, so a "#" or "0x" spelling it was read from is
    // not kept.
    static Value to(RgbColor c, const ReflectType&, const ReflectRegistry&) { return Value(c.value); }
};

template <typename D>
struct ReflectCodec<D, std::enable_if_t<std::is_enum_v<D>>> {
    static ReflectType type() {
        ReflectType t = ReflectType::of(ReflectKind::Choice);
        // The null pointer is there only for its type, which lets overload resolution find the
        // enumeration's own function; there is no object behind it.
        t.choices = reflectChoices(static_cast<const D*>(nullptr));
        return t;
    }
    static bool from(const Value& v, const ReflectType& t, const ReflectRegistry&, D& out) {
        // The names come from the descriptor that was passed in, so t must be one whose choices
        // were filled for this enumeration. A name outside that list is refused before the cast to
        // D.
        const auto c = ReflectConversion::toChoice(v, t.choices);
        if (!c) return false;
        out = static_cast<D>(*c);
        return true;
    }
    static Value to(D d, const ReflectType& t, const ReflectRegistry&) {
        const auto name = ReflectConversion::choiceName(static_cast<long long>(d), t.choices);
        // A value that has no declared name still goes out, as its underlying number, so reading a
        // property does not fail on it.
        return name ? Value(*name) : Value(static_cast<long long>(d));
    }
};

template <>
struct ReflectCodec<Point> {
    static ReflectType type() { return ReflectType::of(ReflectKind::Point); }
    static bool from(const Value& v, const ReflectType&, const ReflectRegistry& r, Point& out) {
        // A point object known to the registry is tried first and its coordinates are copied, so
        // out does not stay tied to that object. Anything else falls through to the plain object
        // form.
        if (auto created = r.cast<Point>(v)) {
            out = *created;
            return true;
        }
        const auto p = ReflectConversion::toPoint(v);
        if (!p) return false;
        out = *p;
        return true;
    }
    // The result is a newly built plain object, so changing its x or y does not change p; a new
    // value has to be set through from().
    static Value to(const Point& p, const ReflectType&, const ReflectRegistry&) { return ReflectConversion::fromPoint(p); }
};

template <>
struct ReflectCodec<Rectangle> {
    static ReflectType type() { return ReflectType::of(ReflectKind::Rectangle); }
    static bool from(const Value& v, const ReflectType&, const ReflectRegistry& r, Rectangle& out) {
        // Same order as for points: a registered rectangle object is copied, then a plain object
        // with four numeric members is tried.
        if (auto created = r.cast<Rectangle>(v)) {
            out = *created;
            return true;
        }
        const auto rect = ReflectConversion::toRectangle(v);
        if (!rect) return false;
        out = *rect;
        return true;
    }
    static Value to(const Rectangle& rect, const ReflectType&, const ReflectRegistry&) {
        return ReflectConversion::fromRectangle(rect);
    }
};

// An optional point or rectangle: null clears it.
template <typename D>
struct ReflectCodec<std::optional<D>, std::enable_if_t<std::is_same_v<D, Point> || std::is_same_v<D, Rectangle>>> {
    static ReflectType type() {
        // Reuses the descriptor of the inner type, so an optional point still reports the Point
        // kind and differs only in being nullable.
        ReflectType t = ReflectCodec<D>::type();
        t.nullable = true;
        return t;
    }
    static bool from(const Value& v, const ReflectType& t, const ReflectRegistry& r, std::optional<D>& out) {
        // Nullability is read from t, so a declaration that turned it off sends null on to the
        // inner codec like any other value.
        if (v.isNull() && t.nullable) {
            out.reset();
            return true;
        }
        // Reading into a temporary keeps the old content of out when the inner codec refuses.
        D d{};
        if (!ReflectCodec<D>::from(v, t, r, d)) return false;
        out = d;
        return true;
    }
    static Value to(const std::optional<D>& d, const ReflectType& t, const ReflectRegistry& r) {
        return d ? ReflectCodec<D>::to(*d, t, r) : Value::null();
    }
};

template <>
struct ReflectCodec<Value> {
    // Marked nullable because from() takes the value as it stands, null included, and has no
    // refusal.
    static ReflectType type() { return ReflectType::of(ReflectKind::Value, true); }
    static bool from(const Value& v, const ReflectType&, const ReflectRegistry&, Value& out) {
        out = v;
        return true;
    }
    static Value to(const Value& v, const ReflectType&, const ReflectRegistry&) { return v; }
};

// The narrowed Values: the kind, or null.
template <typename Tag, ReflectKind K, bool (*Accepts)(const Value&)>
struct ReflectTaggedValueCodec {
    static ReflectType type() { return ReflectType::of(K, true); }
    static bool from(const Value& v, const ReflectType& t, const ReflectRegistry&, Tag& out) {
        // Accepts tests the kind alone and is fixed at compile time, so it must agree with K,
        // which type() reports. An accepted null is wrapped in Tag like any other value, so users
        // of the tag must expect it to hold null.
        if (!(Accepts(v) || (v.isNull() && t.nullable))) return false;
        out = Tag(v);
        return true;
    }
    static Value to(const Tag& v, const ReflectType&, const ReflectRegistry&) { return v.value; }
};
// Arrays, dictionaries and host objects have kinds of their own and do not pass as plain objects.
inline bool reflectIsPlainObject(const Value& v) { return v.kind() == ValueKind::Object; }
inline bool reflectIsXml(const Value& v) { return v.kind() == ValueKind::Xml; }
template <>
struct ReflectCodec<ListValue> : ReflectTaggedValueCodec<ListValue, ReflectKind::List, &ReflectConversion::isList> {};
template <>
struct ReflectCodec<PlainObjectValue>
    : ReflectTaggedValueCodec<PlainObjectValue, ReflectKind::PlainObject, &reflectIsPlainObject> {};
template <>
struct ReflectCodec<XmlValue> : ReflectTaggedValueCodec<XmlValue, ReflectKind::Xml, &reflectIsXml> {};

// A reference to an object of a registered class: an object of that class or of one derived
// from it, or null (unless the declaration says notNull()).
template <typename C>
struct ReflectCodec<std::shared_ptr<C>, std::enable_if_t<std::is_class_v<C>>> {
    using Plain = std::remove_cv_t<C>;
    // Plain drops const, so shared_ptr<const C> and shared_ptr<C> describe and look up the same
    // registered class.
    static ReflectType type() {
        ReflectType t = ReflectType::of(ReflectKind::Instance, true);
        t.instanceType = typeid(Plain);
        return t;
    }
    static bool from(const Value& v, const ReflectType& t, const ReflectRegistry& r, std::shared_ptr<C>& out) {
        if (v.isNull() && t.nullable) {
            out.reset();
            return true;
        }
        // An empty result means that v is not an object of this class or a derived one. out is
        // assigned only after that check, so a refusal leaves the earlier reference in place.
        auto p = r.cast<Plain>(v);
        if (!p) return false;
        out = std::move(p);
        return true;
    }
    static Value to(const std::shared_ptr<C>& p, const ReflectType&, const ReflectRegistry& r) {
        // A pointer the registry cannot wrap is given back as null, so a reader of the property
        // cannot tell it from an absent object.
        const ReflectResult wrapped = r.wrap(p);
        return wrapped.ok() ? wrapped.value() : Value::null();
    }
};


// A list of objects of a registered class: each entry an object of that class (or of one
// derived from it) or a definition of one ({"cls", "constructorParams", "params"}), made in
// the layout-element group; null is the empty list. One entry of another kind, or one that
// cannot be made, refuses the whole list.
template <typename C>
struct ReflectCodec<std::vector<std::shared_ptr<C>>, std::enable_if_t<std::is_class_v<C>>> {
    using Plain = std::remove_cv_t<C>;
    // The descriptor says only that this is a list; the element class is not recorded in it and is
    // enforced entry by entry in from().
    static ReflectType type() { return ReflectType::of(ReflectKind::List, true); }
    static bool from(const Value& v, const ReflectType&, const ReflectRegistry& r, std::vector<std::shared_ptr<C>>& out) {
        // Clearing comes first, so a refusal does not preserve the old list. If the third entry of
        // three is refused, out is left with the first two, and the caller must not use it.
        out.clear();
        if (v.isNull()) return true;
        const Ref<Array> list = v.asArray();
        if (!list) return false;
        for (std::size_t i = 0; i < list->size(); ++i) {
            // An entry passes two steps: resolve() yields an object, from a definition if need be,
            // and the cast then checks its class. A definition that builds an object of an
            // unrelated class therefore succeeds in the first step and is refused in the second.
            const ReflectResult entry = ReflectDefinition::resolve(r, kLayoutElements, list->at(i));
            auto p = entry.ok() ? r.cast<Plain>(entry.value()) : nullptr;
            if (!p) return false;
            out.push_back(std::move(p));
        }
        return true;
    }
    static Value to(const std::vector<std::shared_ptr<C>>& list, const ReflectType&, const ReflectRegistry& r) {
        auto array = Array::make();
        for (const auto& p : list) {
            const ReflectResult wrapped = r.wrap(p);
            // An entry that cannot be wrapped becomes null instead of being skipped, so the array
            // has the same length and positions as the list.
            array->push(wrapped.ok() ? wrapped.value() : Value::null());
        }
        return Value(array);
    }
};

}  // namespace lumi
