/*
 * Formats amounts through a locale formatter, with the currency fixed at construction and the
 * symbol choice read on each call.
 */
#include "controls/layout/extensions/CurrencyFormatter.h"

#include "core/util/LocUtil.h"
#include "core/util/i18n/I18NManager.h"

namespace lumi {

CurrencyFormatter::CurrencyFormatter() : CurrencyFormatter(LocUtil::makeFormatter(I18NManager::getLocale())) {}

namespace {

std::string currencyOf(const ILocaleFormatter& locale) { return locale.currencyCode().value_or("USD"); }

}  // namespace

// The locale must not be null. The base reads it before it is moved, and currency_ then reads the
// member locale_, which is declared first.
CurrencyFormatter::CurrencyFormatter(std::shared_ptr<const ILocaleFormatter> locale)
    : LocaleFormatSettings(locale->defaultCurrencyStyle(currencyOf(*locale))),
      locale_(std::move(locale)),
      currency_(currencyOf(*locale_)) {}

std::string CurrencyFormatter::format(double value) const {
    return locale_->formatCurrency(value, currency_, style(), useSymbol_ ? CurrencyDisplay::Symbol : CurrencyDisplay::IsoCode);
}

}  // namespace lumi
