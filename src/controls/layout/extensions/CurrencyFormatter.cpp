#include "controls/layout/extensions/CurrencyFormatter.h"

#include "core/util/LocUtil.h"
#include "core/util/i18n/I18NManager.h"

namespace lumi {

CurrencyFormatter::CurrencyFormatter() : CurrencyFormatter(LocUtil::makeFormatter(I18NManager::getLocale())) {}

CurrencyFormatter::CurrencyFormatter(std::shared_ptr<const ILocaleFormatter> locale)
    : locale_(std::move(locale)), currency_(locale_->currencyCode().value_or("USD")) {
    style_ = locale_->defaultCurrencyStyle(currency_);
    setLeadingZero(true);
    setTrailingZeros(false);
}

void CurrencyFormatter::setFractionalDigits(int digits) {
    style_.maxFractionDigits = digits;
    style_.minFractionDigits = trailingZeros_ ? digits : 0;
}

void CurrencyFormatter::setTrailingZeros(bool on) {
    trailingZeros_ = on;
    style_.minFractionDigits = on ? style_.maxFractionDigits : 0;
}

std::string CurrencyFormatter::format(double value) const {
    return locale_->formatCurrency(value, currency_, style_, useSymbol_ ? CurrencyDisplay::Symbol : CurrencyDisplay::IsoCode);
}

}  // namespace lumi
