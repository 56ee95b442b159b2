/*
 * Writes amounts as whole numbers through a locale formatter that is chosen once, at construction.
 */
#include "screen/util/WholeNumberFormatter.h"

#include <cmath>

#include "core/util/LocUtil.h"
#include "core/util/i18n/I18NManager.h"
#include "platform/locale/ILocaleFormatter.h"

namespace lumi {

WholeNumberFormatter::WholeNumberFormatter() : WholeNumberFormatter(I18NManager::getLocale()) {}

WholeNumberFormatter::WholeNumberFormatter(const std::string& locale) : formatter_(LocUtil::makeFormatter(locale)) {}

std::string WholeNumberFormatter::format(double value) const {
    // Rounding down comes first, so 12.9 is written as 12 and -2.5 as -3.
    return formatter_->formatNumber(std::floor(value), NumberStyle{0, 0, true});
}

}  // namespace lumi
