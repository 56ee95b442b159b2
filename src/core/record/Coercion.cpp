#include "core/record/Coercion.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/HostObject.h"
#include "platform/value/TypedVector.h"

namespace lumi {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kTwo32 = 4294967296.0;

// Length of the white-space character at the start of s (ASCII white space, no-break space,
// byte-order mark, line and paragraph separators), or 0.
std::size_t spaceAt(std::string_view s) {
    if (s.empty()) return 0;
    const auto c = static_cast<unsigned char>(s[0]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (s.substr(0, 2) == "\xC2\xA0") return 2;
    if (s.substr(0, 3) == "\xEF\xBB\xBF" || s.substr(0, 3) == "\xE2\x80\xA8" || s.substr(0, 3) == "\xE2\x80\xA9") return 3;
    return 0;
}

std::size_t spaceBefore(std::string_view s) {
    if (s.empty()) return 0;
    const auto c = static_cast<unsigned char>(s.back());
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    for (std::string_view tail : {std::string_view("\xC2\xA0"), std::string_view("\xEF\xBB\xBF"),
                                  std::string_view("\xE2\x80\xA8"), std::string_view("\xE2\x80\xA9")})
        if (s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail) return tail.size();
    return 0;
}

std::string_view trim(std::string_view s) {
    while (std::size_t n = spaceAt(s)) s.remove_prefix(n);
    while (std::size_t n = spaceBefore(s)) s.remove_suffix(n);
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Whether s is a decimal number: sign, digits with an optional fraction (or a fraction
// alone), optional exponent.
bool isDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
    }
    if (intDigits + fracDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

double parseDecimal(std::string_view s) {
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    double d = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the exponent's sign tells which.
        const auto e = s.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
        d = tiny ? 0.0 : kInfinity;
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        return kNaN;
    }
    return negative ? -d : d;
}

void appendTwo(std::string& out, int v) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
}

// UTC calendar text of a time in milliseconds since the Unix epoch.
std::string dateText(double ms) {
    if (!std::isfinite(ms) || std::fabs(ms) > 8.64e15) return "Invalid Date";
    const auto total = static_cast<int64_t>(std::floor(ms));
    int64_t days = total >= 0 ? total / 86400000 : -((-total + 86399999) / 86400000);
    int64_t msOfDay = total - days * 86400000;
    // Days to civil date (proleptic Gregorian).
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t year = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    if (month <= 2) ++year;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-", static_cast<long long>(year));
    std::string out = buf;
    appendTwo(out, month);
    out += '-';
    appendTwo(out, day);
    out += 'T';
    appendTwo(out, static_cast<int>(msOfDay / 3600000));
    out += ':';
    appendTwo(out, static_cast<int>(msOfDay / 60000 % 60));
    out += ':';
    appendTwo(out, static_cast<int>(msOfDay / 1000 % 60));
    out += '.';
    const int millis = static_cast<int>(msOfDay % 1000);
    out += static_cast<char>('0' + millis / 100);
    appendTwo(out, millis % 100);
    out += 'Z';
    return out;
}

void appendText(std::string& out, const Value& v, std::vector<const void*>& open);

void appendJoined(std::string& out, const Value& list, std::size_t size, const auto& elementAt,
                  std::vector<const void*>& open) {
    const void* id = list.identity();
    for (const void* o : open)
        if (o == id) return;  // a list inside itself reads as empty, as the scripting rules have it
    open.push_back(id);
    for (std::size_t i = 0; i < size; ++i) {
        if (i) out += ',';
        const Value e = elementAt(i);
        if (!e.isNullish()) appendText(out, e, open);
    }
    open.pop_back();
}

void appendText(std::string& out, const Value& v, std::vector<const void*>& open) {
    switch (v.kind()) {
        case ValueKind::Undefined: out += "undefined"; return;
        case ValueKind::Null: out += "null"; return;
        case ValueKind::Boolean: out += *v.asBool() ? "true" : "false"; return;
        case ValueKind::Integer: out += std::to_string(*v.asInteger()); return;
        case ValueKind::Double: out += Coercion::numberToText(*v.asNumber()); return;
        case ValueKind::String: out += *v.asString(); return;
        case ValueKind::Xml: out += *v.asXml(); return;
        case ValueKind::Date: out += dateText(v.asDate()->ms); return;
        case ValueKind::ByteArray: out += v.asByteArray()->view(); return;
        case ValueKind::Array: {
            auto a = v.asArray();
            appendJoined(out, v, a->size(), [&](std::size_t i) { return a->at(i); }, open);
            return;
        }
        case ValueKind::Vector: {
            auto vec = v.asVector();
            appendJoined(out, v, vec->size(), [&](std::size_t i) { return vec->at(i); }, open);
            return;
        }
        case ValueKind::Object: out += "[object Object]"; return;
        case ValueKind::Dictionary: out += "[object Dictionary]"; return;
        case ValueKind::Host: out += v.asHost()->describe(); return;
    }
}

}  // namespace

double Coercion::textToNumber(std::string_view text) {
    const std::string_view s = trim(text);
    if (s.empty()) return 0;
    if (s == "Infinity" || s == "+Infinity") return kInfinity;
    if (s == "-Infinity") return -kInfinity;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        double d = 0;
        for (char c : s.substr(2)) {
            const int digit = hexDigit(c);
            if (digit < 0) return kNaN;
            d = d * 16 + digit;
        }
        return d;
    }
    return isDecimal(s) ? parseDecimal(s) : kNaN;
}

double Coercion::toNumber(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Undefined: return kNaN;
        case ValueKind::Null: return 0;
        case ValueKind::Boolean: return *v.asBool() ? 1 : 0;
        case ValueKind::Integer:
        case ValueKind::Double: return *v.asNumber();
        case ValueKind::String: return textToNumber(*v.asString());
        case ValueKind::Date: return v.asDate()->ms;
        default: return textToNumber(toText(v));
    }
}

uint32_t Coercion::toUint32(double d) {
    if (!std::isfinite(d)) return 0;
    double m = std::fmod(std::trunc(d), kTwo32);
    if (m < 0) m += kTwo32;
    // 0 <= m < 2^32 and whole: the conversion is exact.
    return static_cast<uint32_t>(m);
}

int32_t Coercion::toInt32(double d) {
    const uint32_t u = toUint32(d);
    return u >= 0x80000000u ? static_cast<int32_t>(static_cast<int64_t>(u) - 4294967296LL) : static_cast<int32_t>(u);
}

uint32_t Coercion::toUint32(const Value& v) {
    // Whole numbers beyond 2^53 wrap exactly instead of after rounding to a double.
    if (v.kind() == ValueKind::Integer) return static_cast<uint32_t>(static_cast<uint64_t>(*v.asInteger()));
    return toUint32(toNumber(v));
}

int32_t Coercion::toInt32(const Value& v) {
    if (v.kind() == ValueKind::Integer) {
        const auto u = static_cast<uint32_t>(static_cast<uint64_t>(*v.asInteger()));
        return u >= 0x80000000u ? static_cast<int32_t>(static_cast<int64_t>(u) - 4294967296LL) : static_cast<int32_t>(u);
    }
    return toInt32(toNumber(v));
}

bool Coercion::textToBoolean(std::string_view text) { return !text.empty() && text != "false" && text != "0"; }

bool Coercion::toBoolean(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Undefined:
        case ValueKind::Null: return false;
        case ValueKind::Boolean: return *v.asBool();
        case ValueKind::Integer: return *v.asInteger() != 0;
        case ValueKind::Double: {
            const double d = *v.asNumber();
            return d != 0 && !std::isnan(d);
        }
        case ValueKind::String: return textToBoolean(*v.asString());
        default: return true;
    }
}

std::string Coercion::toText(const Value& v) {
    std::string out;
    std::vector<const void*> open;
    appendText(out, v, open);
    return out;
}

std::string Coercion::numberToText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0) return "0";
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    if (ec != std::errc()) return "NaN";
    std::string_view sci(buf, static_cast<std::size_t>(end - buf));
    std::string out;
    if (sci[0] == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += n - 1 >= 0 ? '+' : '-';
        out += std::to_string(n - 1 >= 0 ? n - 1 : 1 - n);
    }
    return out;
}

bool Coercion::isPrimitiveValue(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Boolean:
        case ValueKind::Integer:
        case ValueKind::Double:
        case ValueKind::String: return true;
        default: return false;
    }
}

}  // namespace lumi
