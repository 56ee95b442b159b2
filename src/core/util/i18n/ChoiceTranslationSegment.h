#pragma once

#include <string>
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
    ChoiceTranslationSegment(int index, std::string pattern);

    std::string process(const std::vector<Value>& arguments) const override;

    const int index;
    const std::string pattern;
    const std::vector<ChoicePart>& parts() const { return parts_; }

private:
    std::vector<ChoicePart> parts_;
};

}  // namespace lumi
