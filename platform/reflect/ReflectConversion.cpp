/*
 * Reads Values into numbers, flags, texts, colours, choices and shapes, and writes shapes and
 * diagnostic text back. The readers branch on the value's kind and return an empty optional as
 * their refusal, so callers must test the result before using it. toNumber is the shared base: the
 * integer readers send non-integer kinds through it, and the shape readers use it for each member.
 * Colours and flags have their own rules and do not go through it. The functions keep no state
 * between calls.
 */
#include "platform/reflect/ReflectConversion.h"

#include <cmath>
#include <cstdio>

#include "platform/value/HostObject.h"
#include "platform/value/NumberText.h"
#include "platform/value/Object.h"

namespace lumi {

namespace {

// Counted in bytes of the input, not in characters or in the escaped output.
constexpr std::size_t kQuotedBytes = 60;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each digit shifts the value by four bits, so maxDigits must not exceed 8 or the leading digits
// would be lost from the 32-bit result. "FF" gives 15, then 15 * 16 + 15 = 255.
std::optional<uint32_t> hexColor(std::string_view digits, std::size_t minDigits, std::size_t maxDigits) {
    if (digits.size() < minDigits || digits.size() > maxDigits) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(d);
    }
    return value;
}

// The length of the well-formed UTF-8 sequence at the start of s, or 0.
std::size_t utf8Length(std::string_view s) {
    // Reads the first byte without a check, so s must not be empty.
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t n = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    // This check also keeps the loop below inside the text when a sequence is cut off at its end.
    if (n == 0 || s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::optional<double> ReflectConversion::toNumber(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Integer:
        case ValueKind::Double: return v.asNumber();
        case ValueKind::String: {
            const double d = NumberText::parse(*v.asString());
            // NaN is how the parser reports unreadable text, so it cannot be told from a text that
            // spells NaN, and both are refused. A NaN that arrives as a double passes above.
            if (std::isnan(d)) return std::nullopt;
            return d;
        }
        default: return std::nullopt;
    }
}

std::optional<int64_t> ReflectConversion::toSigned(const Value& v, int digits) {
    // For digits = 7 the limit is 128 and the accepted range is -128 to 127.
    const double limit = std::ldexp(1.0, digits);
    if (v.kind() == ValueKind::Integer) {
        const int64_t i = *v.asInteger();
        // With 63 digits every int64_t fits, and the test must be skipped because 2^63 itself
        // cannot be cast to int64_t.
        if (digits < 63 && (i < -static_cast<int64_t>(limit) || i >= static_cast<int64_t>(limit))) return std::nullopt;
        return i;
    }
    const auto d = toNumber(v);
    // NaN has to be stopped here: both range comparisons below would be false for it, and it would
    // reach the cast.
    if (!d || !std::isfinite(*d)) return std::nullopt;
    const double t = std::trunc(*d);
    // Both bounds are powers of two, exact as doubles: nothing out of range is ever cast.
    if (t < -limit || t >= limit) return std::nullopt;
    return static_cast<int64_t>(t);
}

std::optional<uint64_t> ReflectConversion::toUnsigned(const Value& v, int digits) {
    const double limit = std::ldexp(1.0, digits);
    if (v.kind() == ValueKind::Integer) {
        const int64_t i = *v.asInteger();
        if (i < 0 || (digits < 63 && i >= static_cast<int64_t>(limit))) return std::nullopt;
        return static_cast<uint64_t>(i);
    }
    const auto d = toNumber(v);
    if (!d || !std::isfinite(*d)) return std::nullopt;
    // Truncation comes before the sign test, so -0.5 becomes zero and is accepted, while -1 is
    // refused. With 8 digits, 255.9 becomes 255 and 256 is refused.
    const double t = std::trunc(*d);
    if (t < 0 || t >= limit) return std::nullopt;
    return static_cast<uint64_t>(t);
}

std::optional<bool> ReflectConversion::toFlag(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Boolean: return v.asBool();
        case ValueKind::Integer: return *v.asInteger() != 0;
        case ValueKind::Double: {
            const double d = *v.asNumber();
            if (std::isnan(d)) return std::nullopt;
            return d != 0;
        }
        case ValueKind::String: {
            const auto s = *v.asString();
            // The match is exact, so "True", "1" and the empty text are refused, although the
            // number 1 is a valid flag.
            if (s == "true") return true;
            if (s == "false") return false;
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

std::optional<std::string> ReflectConversion::toText(const Value& v) {
    switch (v.kind()) {
        case ValueKind::String: return std::string(*v.asString());
        // Integers are printed directly and not by way of double, which keeps every digit of
        // values beyond 2^53.
        case ValueKind::Integer: return std::to_string(*v.asInteger());
        case ValueKind::Double: return NumberText::format(*v.asNumber());
        default: return std::nullopt;
    }
}

std::optional<uint32_t> ReflectConversion::toColor(const Value& v) {
    if (v.kind() == ValueKind::String) {
        const auto s = *v.asString();
        // The size test refuses a bare "0x". Decimal text such as "255" matches neither prefix and
        // is refused, even though toNumber would read it.
        if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return hexColor(s.substr(2), 1, 8);
        if (!s.empty() && s[0] == '#') return hexColor(s.substr(1), 6, 6);
        return std::nullopt;
    }
    if (v.kind() == ValueKind::Integer) {
        const int64_t i = *v.asInteger();
        if (i < 0 || i > 0xFFFFFFFFLL) return std::nullopt;
        return static_cast<uint32_t>(i);
    }
    if (v.kind() == ValueKind::Double) {
        const double d = *v.asNumber();
        // Written as a negated range so that NaN, which fails every comparison, is refused too. A
        // fraction is also refused here instead of being truncated as the integer readers do.
        if (!(d >= 0 && d <= 4294967295.0) || std::trunc(d) != d) return std::nullopt;
        return static_cast<uint32_t>(d);
    }
    return std::nullopt;
}

std::optional<long long> ReflectConversion::toChoice(const Value& v, std::span<const ReflectChoice> choices) {
    const auto s = v.asString();
    if (!s) return std::nullopt;
    // Names are compared with case, and the first match wins. Several names may stand for one
    // value; choiceName then gives back the one listed first.
    for (const auto& c : choices)
        if (c.name == *s) return c.value;
    return std::nullopt;
}

// The returned view points into the name held by choices, so it must not outlive that storage.
std::optional<std::string_view> ReflectConversion::choiceName(long long value, std::span<const ReflectChoice> choices) {
    for (const auto& c : choices)
        if (c.value == value) return c.name;
    return std::nullopt;
}

std::optional<Point> ReflectConversion::toPoint(const Value& v) {
    const auto o = v.asObject();
    if (!o) return std::nullopt;
    // Members follow the number rules, so {x: "12", y: 3} reads as (12, 3). Other members of the
    // object are not looked at.
    const auto x = toNumber(o->get("x")), y = toNumber(o->get("y"));
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

std::optional<Rectangle> ReflectConversion::toRectangle(const Value& v) {
    const auto o = v.asObject();
    if (!o) return std::nullopt;
    const auto x = toNumber(o->get("x")), y = toNumber(o->get("y"));
    const auto w = toNumber(o->get("width")), h = toNumber(o->get("height"));
    // All four members are required, but their values are not checked further: a negative width or
    // height is kept.
    if (!x || !y || !w || !h) return std::nullopt;
    return Rectangle{*x, *y, *w, *h};
}

// Looks at the container's kind only; the entries are not examined.
bool ReflectConversion::isList(const Value& v) { return v.kind() == ValueKind::Array || v.kind() == ValueKind::Vector; }

Value ReflectConversion::fromPoint(const Point& p) {
    // The member names must stay the same as those toPoint reads, so that a value given out can be
    // set again.
    auto o = Object::make();
    o->append("x", p.x);
    o->append("y", p.y);
    return Value(o);
}

Value ReflectConversion::fromRectangle(const Rectangle& r) {
    auto o = Object::make();
    o->append("x", r.x);
    o->append("y", r.y);
    o->append("width", r.width);
    o->append("height", r.height);
    return Value(o);
}

std::string ReflectConversion::describeValue(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Undefined: return "undefined";
        case ValueKind::Null: return "null";
        case ValueKind::Boolean: return *v.asBool() ? "flag true" : "flag false";
        case ValueKind::Integer: return "number " + std::to_string(*v.asInteger());
        case ValueKind::Double: return "number " + NumberText::format(*v.asNumber());
        case ValueKind::String: return "text " + quote(*v.asString());
        case ValueKind::Date: return "date";
        case ValueKind::Xml: return "XML";
        case ValueKind::ByteArray: return "byte array";
        case ValueKind::Array: return "list";
        case ValueKind::Object: return "plain object";
        case ValueKind::Dictionary: return "dictionary";
        case ValueKind::Vector: return "vector";
        case ValueKind::Host: return "object " + v.asHost()->describe();
    }
    // Reached only for a kind that has no case above.
    return "value";
}

std::string ReflectConversion::quote(std::string_view text) {
    std::string out = "\"";
    std::size_t i = 0;
    while (i < text.size()) {
        // The test runs before each character, so a text of exactly 60 bytes is kept whole and the
        // 61st brings the dots. A multi-byte character that starts at byte 59 is still copied in
        // full.
        if (i >= kQuotedBytes) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t n = utf8Length(text.substr(i));
            if (n > 0) {
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
        }
        // Doubling the backslash keeps a literal \x0A in the text distinct from an escaped line
        // feed.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            // Four characters and the terminator fit: a line feed becomes \x0A. Bytes from 0x80 up
            // that utf8Length did not accept also land here, one at a time.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
    return out;
}

}  // namespace lumi
