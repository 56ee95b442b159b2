#include "core/util/i18n/ChoiceTranslationSegment.h"

#include <cmath>
#include <limits>

#include "core/record/Coercion.h"
#include "core/util/i18n/TranslationParser.h"
#include "platform/trace/DebugTrace.h"

namespace lumi {
namespace {

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }

// A branch "number sign text": the first run of digits, "." and "-" that "#" or "<" follows
// with at least one more character after it. None for a branch of another form.
std::optional<ChoicePart> readPart(std::string_view part) {
    std::size_t i = 0;
    while (i < part.size()) {
        if (!isNumberChar(part[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < part.size() && isNumberChar(part[i])) ++i;
        if (i + 1 < part.size() && (part[i] == '#' || part[i] == '<')) {
            ChoicePart out;
            // A run such as "1.2.3" or "-" reads as no number, and such a branch never applies.
            out.from = Coercion::textToNumber(part.substr(start, i - start));
            if (part[i] == '<') out.to = std::numeric_limits<double>::max();
            out.segments = TranslationParser::parse(part.substr(i + 1));
            return out;
        }
    }
    return std::nullopt;
}

}  // namespace

ChoiceTranslationSegment::ChoiceTranslationSegment(int index, std::string pattern)
    : index(index), pattern(std::move(pattern)) {
    std::string_view rest(this->pattern);
    while (true) {
        const std::size_t bar = rest.find('|');
        if (auto part = readPart(rest.substr(0, bar))) parts_.push_back(std::move(*part));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    for (std::size_t i = 0; i + 1 < parts_.size(); ++i) parts_[i].to = parts_[i + 1].from;
}

std::string ChoiceTranslationSegment::process(const std::vector<Value>& arguments) const {
    const double value = index >= 0 && static_cast<std::size_t>(index) < arguments.size()
                             ? Coercion::toNumber(arguments[static_cast<std::size_t>(index)])
                             : std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const ChoicePart& part = parts_[i];
        // Only the last branch can still have no upper bound: it covers exactly its number.
        const bool covers = std::isnan(part.to) && i + 1 == parts_.size() ? value == part.from
                                                                           : value >= part.from && value < part.to;
        if (!covers) continue;
        std::string out;
        for (const auto& segment : part.segments) out += segment->process(arguments);
        return out;
    }
    if (!arguments.empty()) {
        DebugTrace::write("No choice pattern applied for pattern " + pattern + ", returning value unmodified!");
    }
    return Coercion::numberToText(value);
}

}  // namespace lumi
