/*
 * Converts text between UTF-8 and UTF-16 and measures UTF-8 text in UTF-16 units. Both readers of
 * UTF-8 run on forEachUtf16Unit, so the length matches the converted text even for malformed
 * input.
 */
#include "platform/value/Utf16.h"

namespace lumi {

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    // One to three bytes give one unit and four give two, so the byte count is always room enough.
    out.reserve(utf8.size());
    forEachUtf16Unit(utf8, [&](char16_t u) { out.push_back(u); });
    return out;
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t n = 0;
    forEachUtf16Unit(utf8, [&](char16_t) { ++n; });
    return n;
}

static void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        uint32_t u = utf16[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000) {
            // Units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step skips
            // the low half.
            u = 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            // A half without its partner has no valid UTF-8 form of its own.
            u = 0xFFFD;
        }
        appendUtf8(out, u);
    }
    return out;
}

}  // namespace lumi
