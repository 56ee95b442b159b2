#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/i18n/ChoicePart.h"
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
//
// Translations are outside data, so a message costs time in proportion to its length, however
// its choices nest. Choices nest at most kMaxChoiceNesting deep: a choice deeper than that,
// and the rest of the branch it stands in, are kept as written, and the trace says so once per
// message.
class TranslationParser {
public:
    static constexpr int kMaxChoiceNesting = 256;

    static TranslationSegments parse(std::string_view text);
    // The branches of a choice's pattern (what stands between "choice," and the brace that
    // closes the placeholder), read as a message reads them; the choices inside them keep
    // `pattern` alive.
    static std::vector<ChoicePart> parseChoice(const std::shared_ptr<const std::string>& pattern);
};

}  // namespace lumi
