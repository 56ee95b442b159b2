#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/i18n/ChoicePart.h"
#include "core/util/i18n/ITranslationSegment.h"

namespace lumi {

// A choice between texts by the number of one argument. The pattern's branches are split at
// "|"; each is a number, "#" or "<", and a message of its own. Every branch but the last
// covers its number up to the next branch's; the last covers exactly its number ("#") or
// everything from it up ("<"). A branch of another form is left out. When no branch covers
// the argument the number itself is the text.
class ChoiceTranslationSegment : public ITranslationSegment {
public:
    // Reads the branches of `pattern` (see TranslationParser::parseChoice).
    ChoiceTranslationSegment(int index, std::string pattern);
    // Branches the parser has read from `pattern`, which lies inside `text`: the segment keeps
    // the text alive rather than a copy of its pattern, so that choices nested in one another
    // share one text.
    ChoiceTranslationSegment(int index, std::shared_ptr<const std::string> text, std::string_view pattern,
                             std::vector<ChoicePart> parts);

    std::string process(const std::vector<Value>& arguments) const override;
    void appendTo(std::string& out, const std::vector<Value>& arguments) const override;

    const int index;
    std::string_view pattern() const { return pattern_; }
    const std::vector<ChoicePart>& parts() const { return parts_; }

private:
    // Each branch but the last ends where the next begins.
    void bound();

    std::shared_ptr<const std::string> text_;
    std::string_view pattern_;
    std::vector<ChoicePart> parts_;
};

}  // namespace lumi
