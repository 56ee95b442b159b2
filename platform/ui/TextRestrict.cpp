/*
 * Parses a restriction into character ranges once, in the constructor, and then tests text against
 * them. The ranges stay in the order written, because allows() lets the last one that matches
 * decide.
 */
#include "platform/ui/TextRestrict.h"

#include "platform/devicefont/Utf8.h"

namespace lumi::ui {

TextRestrict::TextRestrict(std::string_view pattern) : pattern_(pattern) {
    const std::u32string p = utf8::decodeLossy(pattern);
    if (p.empty()) return;
    // The loop reads this same "^" again and flips to refusing, so "^0-9" allows by default and
    // refuses digits.
    allowByDefault_ = p[0] == U'^';
    bool allow = true;
    std::size_t i = 0;
    while (i < p.size()) {
        char32_t c = p[i];
        if (c == U'^') {
            allow = !allow;
            ++i;
            continue;
        }
        if (c == U'\\' && i + 1 < p.size()) {
            c = p[++i];
        }
        ++i;
        char32_t to = c;
        if (i + 1 < p.size() && p[i] == U'-') {
            char32_t end = p[i + 1];
            std::size_t used = 2;
            if (end == U'\\' && i + 2 < p.size()) {
                end = p[i + 2];
                used = 3;
            }
            // A range that runs backwards is not joined: "z-a" becomes three single characters, z,
            // - and a.
            if (end >= c) {
                to = end;
                i += used;
            }
        }
        rules_.push_back({c, to, allow});
    }
}

bool TextRestrict::allows(char32_t c) const {
    if (pattern_.empty()) return true;
    bool allowed = allowByDefault_;
    for (const auto& r : rules_)
        if (c >= r.from && c <= r.to) allowed = r.allow;
    return allowed;
}

std::u32string TextRestrict::filter(std::u32string_view text) const {
    std::u32string out;
    for (char32_t c : text)
        if (allows(c)) out.push_back(c);
    return out;
}

}  // namespace lumi::ui
