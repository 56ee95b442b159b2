/*
 * Two checks on raw bytes: whether a name may be joined to a folder, and whether text is
 * well-formed UTF-8. A name that passes comes back unchanged, as nothing is normalised; one that
 * fails gives the first reason found.
 */
#include "platform/files/RelativePath.h"

#include <cstdint>

namespace lumi {
namespace {

FileError badName(std::string_view name, const char* why) {
    std::string shown;
    // A NUL is spelled out so that it cannot cut the message short where it is read as a C string.
    for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    return {FileError::Kind::BadName, "refused the name \"" + shown + "\": " + why};
}

}  // namespace

FileResult<std::string> checkRelativePath(std::string_view name) {
    if (name.empty()) return badName(name, "it is empty");
    if (name.find('\0') != std::string_view::npos) return badName(name, "it holds a NUL");
    if (name.front() == '/') return badName(name, "it is absolute");
    if (name.find('\\') != std::string_view::npos) return badName(name, "it holds a backslash");
    std::size_t start = 0;
    // The `<=` catches a trailing slash: for "a/" the second round starts at 2, the size, and
    // finds an empty segment.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty()) return badName(name, "it has an empty segment");
        if (segment == "." || segment == "..") return badName(name, "it steps out of its folder");
        start = end + 1;
    }
    return std::string(name);
}

bool isValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const uint8_t c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) length = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) length = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) length = 4, cp = c & 0x07;
        else return false;
        // A sequence cut off by the end of the text fails here, before its missing bytes are read.
        if (i + length > n) return false;
        for (int k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // The least code point that needs each length, indexed by length: C0 AF decodes to 0x2F,
        // below 0x80, so it is refused as overlong.
        static const uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace lumi
