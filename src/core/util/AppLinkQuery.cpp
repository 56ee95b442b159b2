/*
 * Splits an address into query parameters, decodes percent sequences and recognises the social
 * network's link. The three work independently and keep no state: parameters() returns raw text,
 * so a caller that wants decoded keys or values passes them to percentDecode() itself. hexAt()
 * reads the digits of an escape and yields nothing when they are too few or not hexadecimal, which
 * is how a broken escape stays literal.
 */
#include "core/util/AppLinkQuery.h"

#include <cctype>
#include <optional>

#include "core/util/Utf8.h"

namespace lumi {
namespace {

std::optional<unsigned> hexAt(std::string_view text, std::size_t at, std::size_t digits) {
    if (at + digits > text.size()) return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        // The cast matters: a byte above 127 may be a negative char, for which isxdigit is
        // undefined.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                                               : std::tolower(c) - 'a' + 10);
    }
    return value;
}

bool isHigh(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

AppLinkQuery::Parameters AppLinkQuery::parameters(std::string_view address) {
    Parameters result;
    const std::size_t question = address.find('?');
    if (question == std::string_view::npos) return result;
    std::string_view query = address.substr(question + 1);
    // From "?a=1&b&c=2=3?d=4" this leaves "a=1&b&c=2=3", which gives a = 1 and c = 2.
    query = query.substr(0, query.find('?'));
    std::size_t start = 0;
    // Equality is let in for a trailing "&", which leaves start at the end and one empty piece to
    // skip.
    while (start <= query.size()) {
        const std::size_t amp = query.find('&', start);
        const std::string_view piece = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        const std::size_t eq = piece.find('=');
        if (eq != std::string_view::npos) {
            const std::string_view rest = piece.substr(eq + 1);
            result[std::string(piece.substr(0, eq))] = std::string(rest.substr(0, rest.find('=')));
        }
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return result;
}

std::string AppLinkQuery::percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            // Undecoded text is passed through as characters: bytes that are not UTF-8 become
            // U+FFFD rather than reaching the result as they are.
            const std::size_t next = text.find('%', i);
            const std::string_view plain = text.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i);
            if (utf8::isValid(plain)) {
                out.append(plain);
            } else {
                for (char32_t c : utf8::decodeLenient(plain)) utf8::append(out, c);
            }
            i += plain.size();
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == 'u') {
            if (auto unit = hexAt(text, i + 2, 4)) {
                i += 6;
                if (isHigh(*unit) && i + 1 < text.size() && text[i] == '%' && text[i + 1] == 'u') {
                    if (auto low = hexAt(text, i + 2, 4); low && isLow(*low)) {
                        // For %uD83D%uDE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                        utf8::append(out, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
                        i += 6;
                        continue;
                    }
                }
                // When no low half follows, only this unit is consumed, so the next sequence is
                // decoded on its own in the following round.
                utf8::append(out, isHigh(*unit) || isLow(*unit) ? U'\uFFFD' : static_cast<char32_t>(*unit));
                continue;
            }
        } else if (auto byte = hexAt(text, i + 1, 2)) {
            // The byte is a character code, not a piece of UTF-8: %C3%A9 gives the two characters
            // U+00C3 and U+00A9.
            utf8::append(out, static_cast<char32_t>(*byte));
            i += 3;
            continue;
        }
        out.push_back('%');
        ++i;
    }
    return out;
}

bool AppLinkQuery::isSocialAppLink(std::string_view address, std::string_view appId) {
    const std::string scheme = "fb" + std::string(appId) + "://";
    if (appId.empty() || address.substr(0, scheme.size()) != scheme) return false;
    const std::string_view rest = address.substr(scheme.size());
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return host == "applinks";
}

}  // namespace lumi
