#pragma once

#include <memory>
#include <string>

#include "platform/locale/ILocaleFormatter.h"

namespace lumi {

// One number formatter shared by many calls, whose settings carry over from one call to the
// next: each caller sets what it depends on and leaves the rest as the last caller left it.
// The formatter is made at its first use, for the locale the maker gives then, and starts
// from that locale's usual fraction digits, trailing zeros and grouping; later changes of the
// locale do not reach it.
class SharedNumberFormatter {
public:
    // The formatter for the locale of the first use, made on demand.
    const ILocaleFormatter& formatter(const std::string& locale);

    int fractionDigits = 0;
    // Whether the fraction is always written with all its digits ("1.50" rather than "1.5").
    bool trailingZeros = false;
    bool grouping = true;

    NumberStyle style() const { return {trailingZeros ? fractionDigits : 0, fractionDigits, grouping}; }
    // The number written with the settings as they stand, by the formatter made for `locale`
    // (or for the locale of an earlier use).
    std::string format(const std::string& locale, double value);

private:
    std::shared_ptr<ILocaleFormatter> formatter_;
};

}  // namespace lumi
