/*
 * Helpers that trim, hash, fill in, repeat, filter and print text. They keep no state between
 * calls, so each result depends only on the arguments. substitute turns its arguments into text
 * through toText before it scans the template, and restrict decodes both the text and the pattern
 * to code points and asks allowedBy about each one. toText is the common route from a Value to
 * text and leaves doubles and dates to numberText and containers to the JSON writer.
 */
#include "core/util/StringUtil.h"

#include <charconv>
#include <cmath>

#include "core/util/Utf8.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Utf16.h"

namespace lumi {
namespace {

bool isWhitespaceByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Walks the whole pattern and lets the last matching entry decide, so later entries override
// earlier ones. With "a-z^m", 'm' is first allowed by the range and then refused after the flip,
// while 'k' stays allowed. With "^0-9" everything starts allowed and the digits are refused.
bool allowedBy(char32_t c, const std::u32string& pattern) {
    bool allowed = !pattern.empty() && pattern.front() == U'^';
    bool mode = true;  // true: a match allows, false: a match refuses
    bool escaped = false;
    bool inRange = false;
    char32_t rangeStart = 0;  // the lowest code point when a range has no plain start
    for (const char32_t p : pattern) {
        if (!escaped) {
            if (p == U'\\') {
                escaped = true;
                continue;
            }
            if (p == U'-') {
                inRange = true;
                continue;
            }
            if (p == U'^') {
                mode = !mode;
                continue;
            }
        }
        escaped = false;
        if (inRange) {
            if (rangeStart <= c && c <= p) allowed = mode;
            inRange = false;
            rangeStart = 0;
        } else {
            if (c == p) allowed = mode;
            // A plain character matches by itself and is also kept as the start of a range that
            // may follow.
            rangeStart = p;
        }
    }
    return allowed;
}

std::string numberText(double d) {
    // std::to_chars would write nan and inf in its own spelling, so these are named here first.
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, ec == std::errc() ? end : buf);
}

}  // namespace

int32_t StringUtil::hashCode(std::optional<std::string_view> value) {
    uint32_t h = 0;
    if (!value) return 0;
    // Unsigned arithmetic makes the overflow wrap; "ab" gives 31 * 97 + 98 = 3105.
    forEachUtf16Unit(*value, [&h](char16_t unit) { h = 31u * h + unit; });
    return static_cast<int32_t>(h);
}

std::string StringUtil::trim(std::optional<std::string_view> str) {
    if (!str) return {};
    std::string_view s = *str;
    while (!s.empty() && isWhitespaceByte(s.front())) s.remove_prefix(1);
    while (!s.empty() && isWhitespaceByte(s.back())) s.remove_suffix(1);
    return std::string(s);
}

std::optional<std::string> StringUtil::trimArrayElements(std::optional<std::string_view> value,
                                                         std::string_view delimiter) {
    if (!value) return std::nullopt;
    if (value->empty()) return std::string();
    // An empty delimiter would be found at every start without moving it, so the loop below would
    // never end.
    if (delimiter.empty()) return trim(value);
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = value->find(delimiter, start);
        out += trim(value->substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        out += delimiter;
        start = at + delimiter.size();
    }
    return out;
}

bool StringUtil::isWhitespace(std::string_view character) {
    return character.size() == 1 && isWhitespaceByte(character.front());
}

std::string StringUtil::substitute(std::optional<std::string_view> str, std::span<const Value> args) {
    if (!str) return {};
    std::vector<Value> spread;
    if (args.size() == 1) {
        if (auto list = args.front().asArray()) {
            // The copy lives in the outer scope because args becomes a view of it and is read
            // after this block.
            spread = list->dense;
            args = spread;
        }
    }
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const Value& arg : args) texts.push_back(toText(arg));

    const std::string_view s = *str;
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool overflow = false;
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
                // Once index passes the argument count it stops growing, so a long run of digits
                // cannot wrap round to a valid index.
                if (index > texts.size()) overflow = true;  // no argument can have this index
                else index = index * 10 + static_cast<std::size_t>(s[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < s.size() && s[j] == '}' && !overflow && index < texts.size()) {
                out += texts[index];
                i = j + 1;
                continue;
            }
        }
        // Just this one character is copied when no placeholder matched, so "{{0}" still fills in
        // the inner one; inserted text is not scanned again.
        out += s[i++];
    }
    return out;
}

std::string StringUtil::repeat(std::string_view str, int n) {
    if (n < 0) return std::string(str);
    std::string out;
    out.reserve(str.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out += str;
    return out;
}

std::string StringUtil::restrict(std::string_view str, std::optional<std::string_view> pattern) {
    if (!pattern) return std::string(str);
    const std::u32string rules = utf8::decodeLenient(*pattern);
    std::string out;
    for (const char32_t c : utf8::decodeLenient(str)) {
        if (allowedBy(c, rules)) utf8::append(out, c);
    }
    return out;
}

std::string StringUtil::toText(const Value& value) {
    switch (value.kind()) {
        case ValueKind::Undefined: return "undefined";
        case ValueKind::Null: return "null";
        case ValueKind::Boolean: return *value.asBool() ? "true" : "false";
        case ValueKind::Integer: return std::to_string(*value.asInteger());
        case ValueKind::Double: return numberText(*value.asNumber());
        case ValueKind::String: return std::string(*value.asString());
        case ValueKind::Date: return numberText(value.asDate()->ms);
        case ValueKind::Xml: return std::string(*value.asXml());
        default: return json::write(value);
    }
}

}  // namespace lumi
