/*
 * Makes a locale formatter on demand and writes numbers through it with settings that callers
 * share and change.
 */
#include "core/util/SharedNumberFormatter.h"

#include "core/util/LocUtil.h"

namespace lumi {

const ILocaleFormatter& SharedNumberFormatter::formatter(const std::string& locale) {
    if (!formatter_) {
        formatter_ = LocUtil::makeFormatter(locale);
        const NumberStyle usual = formatter_->defaultNumberStyle();
        fractionDigits = usual.maxFractionDigits;
        trailingZeros = usual.minFractionDigits > 0 && usual.minFractionDigits >= usual.maxFractionDigits;
        grouping = usual.grouping;
    }
    return *formatter_;
}

std::string SharedNumberFormatter::format(const std::string& locale, double value) {
    // This call must come before style(), because the first use overwrites the three settings that
    // style() reads.
    const ILocaleFormatter& made = formatter(locale);
    return made.formatNumber(value, style());
}

}  // namespace lumi
