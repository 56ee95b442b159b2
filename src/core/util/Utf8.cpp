/*
 * Converts between UTF-8 bytes and code points. Both decoders step through the text with next,
 * which checks one sequence and reports its length; they differ in what follows a malformed one:
 * decode gives up on the whole text, while decodeLenient puts in U+FFFD and goes on. append is the
 * way back, one code point at a time.
 */
#include "core/util/Utf8.h"

#include <cstdint>

namespace lumi::utf8 {

namespace {

// The code point that starts at `i`, or nothing when the bytes there are not well-formed;
// `length` is set to the bytes it takes.
std::optional<char32_t> next(std::string_view text, std::size_t i, std::size_t& length) {
    const auto b0 = static_cast<uint8_t>(text[i]);
    char32_t cp = 0;
    char32_t lowest = 0;
    if (b0 < 0x80) {
        length = 1;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        // lowest is the smallest code point that needs this many bytes; the final check uses it to
        // refuse overlong forms such as C0 80, which would decode to 0.
        length = 2, cp = b0 & 0x1Fu, lowest = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0Fu, lowest = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07u, lowest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - i < length) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<uint8_t>(text[i + k]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

}  // namespace

std::optional<std::u32string> decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); i += length) {
        const auto cp = next(text, i, length);
        if (!cp) return std::nullopt;
        out.push_back(*cp);
    }
    return out;
}

std::u32string decodeLenient(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); i += length) {
        const auto cp = next(text, i, length);
        // On failure next may leave length unchanged or at the size the lead byte promised, so it
        // is reset to one byte; C3 41 then gives U+FFFD and "A".
        if (!cp) length = 1;
        out.push_back(cp.value_or(0xFFFD));
    }
    return out;
}

bool isValid(std::string_view text) { return decode(text).has_value(); }

void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace lumi::utf8
