/*
 * Reads markup in one pass from left to right into two lists that grow in step, the characters and
 * their styles. Plain bytes gather in a pending buffer, which is decoded in the current style when
 * a tag or an entity interrupts it, so it has to be flushed before the style stack changes. A
 * recognised opening tag pushes a whole style, copied from the one around it with its own change
 * applied, and a closing tag cuts the stack back to what stood before its partner.
 */
#include "platform/devicefont/HtmlText.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/devicefont/Utf8.h"

namespace lumi {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 0x7F may be as plain char.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Tag {
    std::string name;
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;
};

// Takes the text between the angle brackets. For `font color="#FF0000" size=12` the name is "font"
// and the attributes are color with "#FF0000" and size with "12"; an attribute without "=" gets an
// empty value. A slash ends the name, so `br/` reads as "br".
Tag readTag(std::string_view body) {
    Tag tag;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    };
    skip();
    if (i < body.size() && body[i] == '/') {
        tag.closing = true;
        ++i;
    }
    std::size_t start = i;
    while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '/') ++i;
    tag.name = lower(body.substr(start, i - start));
    while (i < body.size()) {
        skip();
        start = i;
        while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '/') ++i;
        std::string name = lower(body.substr(start, i - start));
        // The scan stopped at once on "/", "=" or the end. Stepping over one byte keeps the loop
        // moving.
        if (name.empty()) {
            ++i;
            continue;
        }
        skip();
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            skip();
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                const char quote = body[i++];
                start = i;
                while (i < body.size() && body[i] != quote) ++i;
                value = std::string(body.substr(start, i - start));
                // Steps over the closing quote. When it is absent, the value has taken the rest of
                // the tag and there is nothing to step over.
                if (i < body.size()) ++i;
            } else {
                start = i;
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                value = std::string(body.substr(start, i - start));
            }
        }
        tag.attributes.emplace_back(std::move(name), std::move(value));
    }
    return tag;
}

// Accepts up to six hex digits, bare or after "#" or "0x". Short values are read as plain numbers,
// so "F00" is 0x000F00. Checking the digits first keeps out the signs and blanks that strtoul
// would accept.
std::optional<uint32_t> parseColor(const std::string& v) {
    std::string hex = v;
    if (!hex.empty() && hex[0] == '#') hex = hex.substr(1);
    if (hex.size() > 2 && (hex.rfind("0x", 0) == 0 || hex.rfind("0X", 0) == 0)) hex = hex.substr(2);
    if (hex.empty() || hex.size() > 6) return std::nullopt;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
}

std::optional<TextAlign> parseAlign(const std::string& v) {
    const std::string a = lower(v);
    if (a == "left") return TextAlign::Left;
    if (a == "center") return TextAlign::Center;
    if (a == "right") return TextAlign::Right;
    if (a == "justify") return TextAlign::Justify;
    return std::nullopt;
}

// The entity at the start of `s` (after "&"), and how many bytes it takes; none if not one.
std::optional<std::pair<char32_t, std::size_t>> entity(std::string_view s) {
    const auto semi = s.find(';');
    // The name may have at most ten bytes, so a plain "&" with a semicolon much later in the
    // sentence stays text.
    if (semi == std::string_view::npos || semi > 10) return std::nullopt;
    const std::string name(s.substr(0, semi));
    if (name == "lt") return std::make_pair(U'<', semi + 1);
    if (name == "gt") return std::make_pair(U'>', semi + 1);
    if (name == "amp") return std::make_pair(U'&', semi + 1);
    if (name == "quot") return std::make_pair(U'"', semi + 1);
    if (name == "apos") return std::make_pair(U'\'', semi + 1);
    if (name == "nbsp") return std::make_pair(U'\u00A0', semi + 1);
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return std::nullopt;
        char* end = nullptr;
        const unsigned long v = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        // A numeric entity that names no character still uses up its bytes and becomes U+FFFD:
        // "&#xD800;" is a surrogate and gives that, while "&#x41;" gives "A" and a length of 5,
        // counted after the "&".
        if (*end != '\0' || v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return std::make_pair(U'\uFFFD', semi + 1);
        return std::make_pair(static_cast<char32_t>(v), semi + 1);
    }
    return std::nullopt;
}

}  // namespace

HtmlText::Parsed HtmlText::parse(std::string_view html, const CharFormat& base, bool condenseWhite, bool multiline) {
    Parsed out;
    struct Open {
        std::string name;
        CharFormat format;
    };
    std::vector<Open> stack;
    auto current = [&]() -> const CharFormat& { return stack.empty() ? base : stack.back().format; };
    auto push = [&](char32_t c) {
        if (condenseWhite && (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r')) {
            // Looks at the last character put out, whatever tag it came from, so blanks collapse
            // across tags: "a <b> b</b>" keeps one blank, in the style outside the bold.
            if (!out.chars.empty() && out.chars.back() == U' ') return;
            c = U' ';
        }
        out.chars.push_back(c);
        out.formats.push_back(current());
    };
    auto lineBreak = [&] {
        if (!multiline) return;
        out.chars.push_back(U'\n');
        out.formats.push_back(current());
    };
    std::string pending;  // text between tags, decoded when flushed
    auto flush = [&] {
        // Decoding waits for the whole stretch because the main loop moves byte by byte and a
        // character may take several bytes.
        for (char32_t c : utf8::decodeLossy(pending)) push(c);
        pending.clear();
    };
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '&') {
            if (auto e = entity(html.substr(i + 1))) {
                flush();
                // Added directly and not through push(), so blanks written as entities are not
                // condensed: "&#32;&#32;" stays two characters.
                out.chars.push_back(e->first);
                out.formats.push_back(current());
                i += 1 + e->second;
                continue;
            }
            pending.push_back(c);
            ++i;
            continue;
        }
        if (c != '<') {
            pending.push_back(c);
            ++i;
            continue;
        }
        const auto close = html.find('>', i + 1);
        if (close == std::string_view::npos) {  // not a tag: text
            pending.append(html.substr(i));
            break;
        }
        flush();
        Tag tag = readTag(html.substr(i + 1, close - i - 1));
        i = close + 1;
        if (tag.name.empty() || tag.name[0] == '!' || tag.name[0] == '?') continue;
        if (tag.closing) {
            // Searches from the innermost tag outwards and closes what was opened inside as well.
            // In "<b><i>x</b>y" the "</b>" cuts the stack to nothing, so y is neither bold nor
            // italic.
            for (std::size_t k = stack.size(); k-- > 0;) {
                if (stack[k].name != tag.name) continue;
                stack.resize(k);
                // The stack is cut first, so the break carries the style around the paragraph and
                // not the paragraph's alignment.
                if (tag.name == "p") lineBreak();
                break;
            }
            continue;
        }
        if (tag.name == "br") {
            lineBreak();
            continue;
        }
        CharFormat f = current();
        if (tag.name == "b") {
            f.bold = true;
        } else if (tag.name == "i") {
            f.italic = true;
        } else if (tag.name == "u") {
            f.underline = true;
        } else if (tag.name == "font") {
            for (const auto& [name, value] : tag.attributes) {
                if (name == "face" && !value.empty()) f.font = value;
                if (name == "size") {
                    char* end = nullptr;
                    const double size = std::strtod(value.c_str(), &end);
                    // Reads the leading number, so "14px" is 14. Zero, negative, not-a-number and
                    // values from 4096 up leave the inherited size.
                    if (end != value.c_str() && size > 0 && size < 4096) f.size = size;
                }
                if (name == "color")
                    if (auto color = parseColor(value)) f.color = *color;
            }
        } else if (tag.name == "p") {
            for (const auto& [name, value] : tag.attributes)
                if (name == "align")
                    if (auto a = parseAlign(value)) f.align = *a;
        } else {
            continue;  // an unknown tag: its text is kept
        }
        stack.push_back({tag.name, f});
    }
    flush();
    // A closing paragraph's break at the very end draws no empty line.
    if (!out.chars.empty() && out.chars.back() == U'\n' && html.size() >= 4 && lower(html.substr(html.size() - 4)) == "</p>") {
        // Both lists lose their last entry together, as they must stay equally long.
        out.chars.pop_back();
        out.formats.pop_back();
    }
    return out;
}

}  // namespace lumi
