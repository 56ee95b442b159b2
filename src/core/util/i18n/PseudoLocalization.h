#pragma once

#include <string>
#include <string_view>

namespace lumi {

// Pseudo-localised display: every printable ASCII character but the digits and "/" is written
// as a look-alike of another script ("Go" as "Ĝö"), so untranslated or cut texts stand out,
// and the whole is put in brackets.
class PseudoLocalization {
public:
    static std::string apply(std::string_view text);
    // The look-alike of one character; none for a character that stays as it is.
    static const char* lookAlike(char c);
};

}  // namespace lumi
