#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// Text helpers shared by every component. Texts are UTF-8; a missing text (an empty
// optional) is told apart from an empty one where the result differs.
class StringUtil {
public:
    // 31 * h + c over the UTF-16 code units, wrapping at 32 bits: the hash the server shares
    // with the client for stack traces. 0 for a missing or empty text.
    static int32_t hashCode(std::optional<std::string_view> value);

    // Without leading and trailing whitespace (see isWhitespace); "" for a missing text.
    static std::string trim(std::optional<std::string_view> str);

    // Each piece between delimiters trimmed, joined again with the delimiter. A missing or empty
    // value comes back as it is; an empty delimiter trims the value as one piece.
    static std::optional<std::string> trimArrayElements(std::optional<std::string_view> value,
                                                        std::string_view delimiter);

    // True for exactly one space, tab, carriage return, line feed or form feed.
    static bool isWhitespace(std::string_view character);

    // Every "{i}" (i a decimal index) replaced, everywhere, by the text of argument i;
    // placeholders without an argument stay. A single list argument supplies the arguments.
    // "" for a missing text.
    static std::string substitute(std::optional<std::string_view> str, std::span<const Value> args);
    static std::string substitute(std::optional<std::string_view> str, std::initializer_list<Value> args) {
        return substitute(str, std::span<const Value>(args.begin(), args.size()));
    }

    // n copies of the text; "" for n = 0; the text once for a negative n.
    static std::string repeat(std::string_view str, int n);

    // The characters of the text that the pattern allows: ranges "a-z", "^" flipping between
    // allowing and refusing, "\" making the next pattern character plain. A pattern that begins
    // with "^" allows by default. The text unchanged for a missing pattern, "" for an empty one.
    // Characters are Unicode code points; bytes that are not UTF-8 count as U+FFFD.
    static std::string restrict(std::string_view str, std::optional<std::string_view> pattern);

    // The text form of a value as it appears in messages and form fields: texts as they are,
    // numbers in their shortest form (integral numbers without a fraction), true and false,
    // "null", "undefined", dates as their milliseconds, containers as JSON.
    static std::string toText(const Value& value);
};

}  // namespace lumi
