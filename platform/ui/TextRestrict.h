#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumi::ui {

// Which characters a text input accepts, written as native fields write it: the characters
// and ranges ("a-z") that are allowed; a "^" switches to characters that are refused (and a
// second "^" back), and a text that begins with "^" allows everything else; "\" takes the next
// character literally ("\-", "\^", "\\"). An empty restriction allows everything.
//   "0-9"      digits only
//   "^0-9"     anything but digits
//   "A-Z^Q"    capitals but Q
class TextRestrict {
public:
    TextRestrict() = default;
    explicit TextRestrict(std::string_view pattern);

    const std::string& pattern() const { return pattern_; }
    bool allows(char32_t c) const;
    // The text without the characters refused.
    std::u32string filter(std::u32string_view text) const;

private:
    struct Rule {
        char32_t from, to;
        bool allow;
    };
    std::string pattern_;
    std::vector<Rule> rules_;
    bool allowByDefault_ = true;
};

}  // namespace lumi::ui
