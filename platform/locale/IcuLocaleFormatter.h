#pragma once

#include <memory>

#include "platform/locale/ILocaleFormatter.h"

namespace lumi {

// The formatter over ICU. Dates and times are written in the given time zone (an IANA id
// such as "Europe/Berlin" or "UTC"), or in the system's zone when none is given.
class IcuLocaleFormatter : public ILocaleFormatter {
public:
    // `locale` as "en_US" or "en-US". Throws std::invalid_argument for a locale or zone that
    // ICU does not know.
    explicit IcuLocaleFormatter(std::string locale, std::string timeZone = {});
    ~IcuLocaleFormatter() override;

    // The parts of a locale name as ICU reads it ("en-us" and "en_US" both give en, US); a
    // name ICU cannot read gives empty parts. Needs no formatter.
    static LocaleParts partsOf(std::string_view locale);

    const std::string& locale() const override { return locale_; }
    LocaleParts localeParts() const override;
    NumberStyle defaultNumberStyle() const override;
    std::string formatNumber(double value, const NumberStyle& style) const override;
    std::string negativeSymbol() const override;
    std::string formatCurrency(double value, std::string_view currency, const NumberStyle& style,
                               CurrencyDisplay display = CurrencyDisplay::Symbol) const override;
    std::optional<std::string> currencyCode() const override;
    NumberStyle defaultCurrencyStyle(std::string_view currency) const override;
    bool currencySymbolIsUnambiguous(std::string_view currency) const override;
    std::optional<double> parseNumber(std::string_view text) const override;
    std::string formatDate(int64_t wallMs, DateTimeStyle style) const override;
    std::string formatTime(int64_t wallMs, DateTimeStyle style) const override;
    std::string formatDateTime(int64_t wallMs, DateTimeStyle date, DateTimeStyle time) const override;
    int compare(std::string_view a, std::string_view b) const override;

private:
    struct Icu;
    std::string locale_;
    std::unique_ptr<Icu> icu_;
};

}  // namespace lumi
