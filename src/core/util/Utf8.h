#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumi::utf8 {

// The code points of a UTF-8 text; nothing when the bytes are not well-formed UTF-8
// (overlong forms, surrogates, values above U+10FFFF and cut sequences are refused).
std::optional<std::u32string> decode(std::string_view text);
bool isValid(std::string_view text);
// The code points of any bytes: each byte that does not begin a well-formed sequence counts
// as U+FFFD, so text of unknown origin can be filtered without failing.
std::u32string decodeLenient(std::string_view text);
// Appends the UTF-8 form of one code point (U+FFFD for one that has none).
void append(std::string& out, char32_t codePoint);

}  // namespace lumi::utf8
