#pragma once

#include <limits>

#include "core/util/i18n/ITranslationSegment.h"

namespace lumi {

// One branch of a choice: the numbers from `from` up to, not including, `to` give its text.
// A branch written with "<" starts with `to` at the largest finite number, one written with
// "#" with no bound (not a number), until the branch after it puts its own `from` there.
struct ChoicePart {
    double from = std::numeric_limits<double>::quiet_NaN();
    double to = std::numeric_limits<double>::quiet_NaN();
    TranslationSegments segments;
};

}  // namespace lumi
