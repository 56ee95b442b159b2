/*
 * Writes the branch of a choice that covers one numeric argument. Both constructors end in bound,
 * which closes the ranges between neighbours; appendTo then takes the first branch that covers the
 * number, and process is the same work on a fresh string.
 */
#include "core/util/i18n/ChoiceTranslationSegment.h"

#include <cmath>
#include <limits>

#include "core/record/Coercion.h"
#include "core/util/i18n/TranslationParser.h"
#include "platform/trace/DebugTrace.h"

namespace lumi {

// pattern_ views *text_, so text_ has to stay declared before it: members are initialised in
// declaration order.
ChoiceTranslationSegment::ChoiceTranslationSegment(int index, std::string pattern)
    : index(index), text_(std::make_shared<const std::string>(std::move(pattern))), pattern_(*text_) {
    parts_ = TranslationParser::parseChoice(text_);
    bound();
}

ChoiceTranslationSegment::ChoiceTranslationSegment(int index, std::shared_ptr<const std::string> text,
                                                   std::string_view pattern, std::vector<ChoicePart> parts)
    : index(index), text_(std::move(text)), pattern_(pattern), parts_(std::move(parts)) {
    bound();
}

void ChoiceTranslationSegment::bound() {
    // Writing the test as i + 1 < size keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < parts_.size(); ++i) parts_[i].to = parts_[i + 1].from;
}

std::string ChoiceTranslationSegment::process(const std::vector<Value>& arguments) const {
    std::string out;
    appendTo(out, arguments);
    return out;
}

void ChoiceTranslationSegment::appendTo(std::string& out, const std::vector<Value>& arguments) const {
    // A missing argument becomes not-a-number, which fails every comparison, so no branch covers
    // it.
    const double value = index >= 0 && static_cast<std::size_t>(index) < arguments.size()
                             ? Coercion::toNumber(arguments[static_cast<std::size_t>(index)])
                             : std::numeric_limits<double>::quiet_NaN();
    // With "#" branches from 0 and 5, the number 3 takes the first, 5 the second, and 7 none.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const ChoicePart& part = parts_[i];
        // Only the last branch can still have no upper bound: it covers exactly its number.
        const bool covers = std::isnan(part.to) && i + 1 == parts_.size() ? value == part.from
                                                                           : value >= part.from && value < part.to;
        if (!covers) continue;
        // The branch gets all the arguments, so its text can use others than the one that chose
        // it.
        for (const auto& segment : part.segments) segment->appendTo(out, arguments);
        return;
    }
    if (!arguments.empty()) {
        DebugTrace::write("No choice pattern applied for pattern " + std::string(pattern_) +
                          ", returning value unmodified!");
    }
    out += Coercion::numberToText(value);
}

}  // namespace lumi
