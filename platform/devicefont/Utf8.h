#pragma once

#include <string>
#include <string_view>

namespace lumi::utf8 {

// Decodes UTF-8; every byte sequence that is not valid UTF-8 (a stray continuation byte, a
// truncated or overlong sequence, a surrogate) becomes one U+FFFD REPLACEMENT CHARACTER.
std::u32string decodeLossy(std::string_view text);
std::string encode(std::u32string_view text);
std::string encode(char32_t c);

}  // namespace lumi::utf8
