#include "core/util/i18n/SubstitutionSegment.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/record/Coercion.h"
#include "core/util/LocUtil.h"
#include "core/util/SharedNumberFormatter.h"
#include "core/util/i18n/I18NManager.h"
#include "platform/locale/ILocaleFormatter.h"

namespace lumi {
namespace {

// The one number formatter of every placeholder: made for the locale of its first use, and
// its fraction digits carry over from one placeholder to the next.
SharedNumberFormatter& shared() {
    static SharedNumberFormatter formatter;
    return formatter;
}

// A whole number that fits the given integer type.
template <typename Int>
bool fits(const Value& v) {
    if (!v.isNumber()) return false;
    const double d = *v.asNumber();
    return d == std::floor(d) && d >= static_cast<double>(std::numeric_limits<Int>::min()) &&
           d <= static_cast<double>(std::numeric_limits<Int>::max());
}

std::string formatNumber(const Value& argument, const std::optional<std::string>& style) {
    if (style == "short") return LocUtil::numberToCurrency(Coercion::toNumber(argument), false, false, 6, 2, true);
    if (style == "shortcurrency") return LocUtil::numberToCurrency(Coercion::toNumber(argument), false, true, 6, 2, true);
    if (style == "mediumcurrency") return LocUtil::numberToCurrency(Coercion::toNumber(argument), false, true, 7, 3, true);
    if (style == "currency") {
        auto formatter = LocUtil::makeFormatter(I18NManager::getLocale());
        const std::string code = formatter->currencyCode().value_or("USD");
        const CurrencyDisplay display =
            formatter->currencySymbolIsUnambiguous(code) ? CurrencyDisplay::Symbol : CurrencyDisplay::IsoCode;
        return formatter->formatCurrency(Coercion::toNumber(argument), code, formatter->defaultCurrencyStyle(code), display);
    }
    SharedNumberFormatter& s = shared();
    const std::string& locale = I18NManager::getLocale();
    // Made now, so that its usual settings are in place before this placeholder sets its own.
    s.formatter(locale);
    if (style == "percent") return s.format(locale, std::trunc(Coercion::toNumber(argument) * 100)) + "%";
    if (style && style->find('#') != std::string::npos) {
        const std::size_t point = style->find('.');
        s.fractionDigits = point == std::string::npos ? 0 : static_cast<int>(style->size() - point - 1);
    }
    if (fits<int32_t>(argument) || fits<uint32_t>(argument)) {
        s.fractionDigits = 0;
        return s.format(locale, *argument.asNumber());
    }
    return s.format(locale, Coercion::toNumber(argument));
}

std::string formatDate(const Value& argument, const std::string& type, const std::optional<std::string>& style) {
    const std::optional<Date> date = argument.asDate();
    // Beyond the range of dates (about 285,000 years either way) it is no date to write.
    if (!date || !std::isfinite(date->ms) || std::fabs(date->ms) > 8.64e15) return Coercion::toText(argument);
    const DateTimeStyle chosen = style == "short" || style == "medium" ? DateTimeStyle::Short : DateTimeStyle::Long;
    auto formatter = LocUtil::makeFormatter(I18NManager::getLocale());
    const int64_t ms = static_cast<int64_t>(date->ms);
    return type == "date" ? formatter->formatDate(ms, chosen) : formatter->formatTime(ms, chosen);
}

}  // namespace

std::string SubstitutionSegment::process(const std::vector<Value>& arguments) const {
    if (index < 0 || static_cast<std::size_t>(index) >= arguments.size()) return {};
    const Value& argument = arguments[static_cast<std::size_t>(index)];
    if (type == "number") return formatNumber(argument, style);
    if (type == "date" || type == "time") return formatDate(argument, *type, style);
    return Coercion::toText(argument);
}

void SubstitutionSegment::resetSharedFormatter() { shared() = SharedNumberFormatter(); }

}  // namespace lumi
