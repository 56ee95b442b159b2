#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumi {

// How a number is written: the digits after the decimal point (at least min, at most max,
// rounded half up) and whether thousands are grouped.
struct NumberStyle {
    int minFractionDigits = 0;
    int maxFractionDigits = 0;
    bool grouping = true;
};

enum class DateTimeStyle { Short, Medium, Long, Full };

// Locale-aware formatting for one locale: numbers, currency amounts, dates and times, and
// the comparison of texts. All texts are UTF-8.
class ILocaleFormatter {
public:
    virtual ~ILocaleFormatter() = default;
    virtual const std::string& locale() const = 0;
    virtual std::string formatNumber(double value, const NumberStyle& style) const = 0;
    // `currency` is an ISO 4217 code ("USD").
    virtual std::string formatCurrency(double value, std::string_view currency, const NumberStyle& style) const = 0;
    // A number written the way formatNumber writes it; nothing unless the whole text is one.
    virtual std::optional<double> parseNumber(std::string_view text) const = 0;
    virtual std::string formatDate(int64_t wallMs, DateTimeStyle style) const = 0;
    virtual std::string formatTime(int64_t wallMs, DateTimeStyle style) const = 0;
    virtual std::string formatDateTime(int64_t wallMs, DateTimeStyle date, DateTimeStyle time) const = 0;
    // Negative, zero or positive as `a` sorts before, with or after `b` in this locale.
    virtual int compare(std::string_view a, std::string_view b) const = 0;
};

}  // namespace lumi
