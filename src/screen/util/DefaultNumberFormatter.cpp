/*
 * Writes whole, grouped numbers with a formatter chosen at construction, so another locale needs a
 * new object.
 */
#include "screen/util/DefaultNumberFormatter.h"

#include <cmath>

#include "core/util/LocUtil.h"
#include "core/util/i18n/I18NManager.h"
#include "platform/locale/ILocaleFormatter.h"

namespace lumi {

DefaultNumberFormatter::DefaultNumberFormatter() : DefaultNumberFormatter(I18NManager::getLocale()) {}

DefaultNumberFormatter::DefaultNumberFormatter(const std::string& locale) : formatter_(LocUtil::makeFormatter(locale)) {}

std::string DefaultNumberFormatter::format(double value) const {
    // std::floor goes towards minus infinity: 2.9 becomes 2, but -2.1 becomes -3.
    return formatter_->formatNumber(std::floor(value), NumberStyle{0, 0, true});
}

}  // namespace lumi
