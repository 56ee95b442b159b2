#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/locale/ILocaleFormatter.h"
#include "screen/util/INumericalFormatter.h"

namespace lumi {

// An amount in the locale's currency layout, with the currency's ISO code ("USD 5.00") or,
// when asked, its symbol ("$5.00"). The currency is the one of the locale's region (US
// dollars when the locale names none); the locale is the one current at construction.
class CurrencyFormatter : public INumericalFormatter {
public:
    CurrencyFormatter();
    explicit CurrencyFormatter(std::shared_ptr<const ILocaleFormatter> locale);

    const std::optional<std::string>& groupingPattern() const { return style_.groupingPattern; }
    void setGroupingPattern(std::optional<std::string> pattern) { style_.groupingPattern = std::move(pattern); }
    const std::optional<std::string>& groupingSeparator() const { return style_.groupingSeparator; }
    void setGroupingSeparator(std::optional<std::string> separator) { style_.groupingSeparator = std::move(separator); }
    bool useGrouping() const { return style_.grouping; }
    void setUseGrouping(bool on) { style_.grouping = on; }
    int fractionalDigits() const { return style_.maxFractionDigits; }
    void setFractionalDigits(int digits);
    bool leadingZero() const { return style_.leadingZero; }
    void setLeadingZero(bool on) { style_.leadingZero = on; }
    bool trailingZeros() const { return trailingZeros_; }
    void setTrailingZeros(bool on);
    bool useCurrencySymbol() const { return useSymbol_; }
    void setUseCurrencySymbol(bool on) { useSymbol_ = on; }
    const std::string& currencyCode() const { return currency_; }

    std::string format(double value) const override;

private:
    std::shared_ptr<const ILocaleFormatter> locale_;
    std::string currency_;
    NumberStyle style_;
    bool trailingZeros_ = false;
    bool useSymbol_ = false;
};

}  // namespace lumi
