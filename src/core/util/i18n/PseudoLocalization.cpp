#include "core/util/i18n/PseudoLocalization.h"

#include <array>

namespace lumi {
namespace {

// From the blank (0x20) to "~" (0x7E), as UTF-8; none for the digits and "/", which stay.
// Eleven characters map to themselves: the blank, "<", ">", B, F, M, Q, b, f, m and v.
constexpr std::array<const char*, 95> TABLE = {
    "\x20", "\xc2\xa1", "\xe2\x80\xb3", "\xe2\x99\xaf", "\xe2\x82\xac", "\xe2\x80\xb0", "\xe2\x85\x8b", "\xc2\xb4",  //  !"#$%&'
    "\x7b", "\x7d", "\xe2\x81\x8e", "\xe2\x81\xba", "\xd8\x8c", "\xe2\x80\x90", "\xc2\xb7", nullptr,  // ()*+,-./
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 01234567
    nullptr, nullptr, "\xe2\x88\xb6", "\xe2\x81\x8f", "\x3c", "\xe2\x89\x82", "\x3e", "\xc2\xbf",  // 89:;<=>?
    "\xd5\x9e", "\xc3\x85", "\x42", "\xc3\x87", "\xc3\x90", "\xc3\x89", "\x46", "\xc4\x9c",  // @ABCDEFG
    "\xc4\xa4", "\xc3\x8e", "\xc4\xb4", "\xc4\xb6", "\xc4\xbb", "\x4d", "\xc3\x91", "\xc3\x96",  // HIJKLMNO
    "\xc3\x9e", "\x51", "\xc5\x94", "\xc5\xa0", "\xc5\xa2", "\xc3\x9b", "\xe1\xb9\xbc", "\xc5\xb4",  // PQRSTUVW
    "\xe1\xba\x8a", "\xc3\x9d", "\xc5\xbd", "\xe2\x81\x85", "\xe2\x88\x96", "\xe2\x81\x86", "\xcb\x84", "\xe2\x80\xbf",  // XYZ[\]^_
    "\xe2\x80\xb5", "\xc3\xa5", "\x62", "\xc3\xa7", "\xc3\xb0", "\xc3\xa9", "\x66", "\xc4\x9d",  // `abcdefg
    "\xc4\xa5", "\xc3\xae", "\xc4\xb5", "\xc4\xb7", "\xc4\xbc", "\x6d", "\xc3\xb1", "\xc3\xb6",  // hijklmno
    "\xc3\xbe", "\xc7\xab", "\xc5\x95", "\xc5\xa1", "\xc5\xa3", "\xc3\xbb", "\x76", "\xc5\xb5",  // pqrstuvw
    "\xe1\xba\x8b", "\xc3\xbd", "\xc5\xbe", "\x28", "\xc2\xa6", "\x29", "\xcb\x9e",  // xyz{|}~
};

}  // namespace

const char* PseudoLocalization::lookAlike(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 0x20 && code <= 0x7E ? TABLE[code - 0x20] : nullptr;
}

std::string PseudoLocalization::apply(std::string_view text) {
    std::string out = "[";
    out.reserve(text.size() * 2 + 2);
    for (char c : text) {
        if (const char* replacement = lookAlike(c)) {
            out += replacement;
        } else {
            out += c;
        }
    }
    out += ']';
    return out;
}

}  // namespace lumi
