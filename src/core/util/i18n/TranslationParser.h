#pragma once

#include <string_view>

#include "core/util/i18n/ITranslationSegment.h"

namespace lumi {

// The message format of translated texts, read left to right:
// - a quote opens a stretch taken literally up to the next quote (or the end); two quotes in a
//   row are one literal quote;
// - "{" and a digit start a placeholder "{index}", "{index,type}" or "{index,type,style}",
//   where a "choice" type's style is a pattern of branches "0#none|1#one|2<many {0}";
// - every other "{" is literal, and so is a quote after it until the next placeholder.
// Malformed messages never fail: an unclosed placeholder, style, choice or quote runs to the
// end of the text.
class TranslationParser {
public:
    static TranslationSegments parse(std::string_view text);
};

}  // namespace lumi
