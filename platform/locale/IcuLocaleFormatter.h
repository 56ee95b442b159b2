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

    const std::string& locale() const override { return locale_; }
    std::string formatNumber(double value, const NumberStyle& style) const override;
    std::string formatCurrency(double value, std::string_view currency, const NumberStyle& style) const override;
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
