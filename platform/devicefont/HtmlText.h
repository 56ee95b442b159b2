#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/devicefont/NativeTextFormat.h"

namespace lumi {

// The small HTML subset of native text fields, read into characters with a style each:
// "font" (face, size, color as #RRGGBB), "b", "i", "u", "br" (a line break) and "p" (align:
// left, center, right, justify; a paragraph ends in a line break). Other tags are ignored and
// their text kept; an unclosed tag ends with the text; a closing tag without its opening one is
// ignored; a "<" without ">" is text. Entities: &lt; &gt; &amp; &quot; &apos; &nbsp; and
// numeric ones. With condenseWhite, runs of white space (line breaks included) are one blank.
// Without multiline, "br" and "p" break no lines.
class HtmlText {
public:
    struct Parsed {
        std::u32string chars;
        std::vector<CharFormat> formats;  // one per character
    };
    static Parsed parse(std::string_view html, const CharFormat& base, bool condenseWhite, bool multiline);
};

}  // namespace lumi
