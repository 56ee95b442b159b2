#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

// How a number is written: the digits after the decimal point (at least min, at most max,
// rounded half up) and whether thousands are grouped. The group sizes ("3;*": threes all the
// way; "3;2;*": a three, then twos; "3": one group of three, the rest ungrouped) and the
// group separator are the locale's unless given; a pattern that cannot be read is the
// locale's too. Without a leading zero a number below 1 starts at its decimal point (".5").
struct NumberStyle {
    NumberStyle(int minFraction = 0, int maxFraction = 0, bool grouped = true)
        : minFractionDigits(minFraction), maxFractionDigits(maxFraction), grouping(grouped) {}

    int minFractionDigits = 0;
    int maxFractionDigits = 0;
    bool grouping = true;
    std::optional<std::string> groupingPattern;
    std::optional<std::string> groupingSeparator;
    bool leadingZero = true;
};

enum class DateTimeStyle { Short, Medium, Long, Full };

// How a currency amount names its currency: by the locale's symbol ("$") or the ISO code.
enum class CurrencyDisplay { Symbol, IsoCode };

// The pieces of a locale name: the language ("en"), the region ("US") and the variant
// ("POSIX"), each empty when the name has none.
struct LocaleParts {
    std::string language;
    std::string region;
    std::string variant;

    // The language, then the region and the variant when there are any.
    std::vector<std::string> list() const {
        std::vector<std::string> out{language};
        if (!region.empty()) out.push_back(region);
        if (!variant.empty()) out.push_back(variant);
        return out;
    }
};

// Locale-aware formatting for one locale: numbers, currency amounts, dates and times, and
// the comparison of texts. All texts are UTF-8.
class ILocaleFormatter {
public:
    virtual ~ILocaleFormatter() = default;
    virtual const std::string& locale() const = 0;
    virtual LocaleParts localeParts() const = 0;
    // How the locale writes numbers when nothing else is asked: its usual fraction digits
    // (least and most) and grouping.
    virtual NumberStyle defaultNumberStyle() const = 0;
    virtual std::string formatNumber(double value, const NumberStyle& style) const = 0;
    // The sign the locale writes before a negative number ("-" in English).
    virtual std::string negativeSymbol() const = 0;
    // `currency` is an ISO 4217 code ("USD").
    virtual std::string formatCurrency(double value, std::string_view currency, const NumberStyle& style,
                                       CurrencyDisplay display = CurrencyDisplay::Symbol) const = 0;
    // The currency of the locale's region ("USD" for en_US, "EUR" for a bare "fr"); none when
    // the locale names no region that has one.
    virtual std::optional<std::string> currencyCode() const = 0;
    // The digits a currency is usually written with in this locale (2 for USD, 0 for JPY).
    virtual NumberStyle defaultCurrencyStyle(std::string_view currency) const = 0;
    // Whether the locale's symbol for the currency names it alone: no other currency in use is
    // written with the same symbol here, so an amount shown with it cannot be misread.
    virtual bool currencySymbolIsUnambiguous(std::string_view currency) const = 0;
    // A number written the way formatNumber writes it; nothing unless the whole text is one.
    virtual std::optional<double> parseNumber(std::string_view text) const = 0;
    virtual std::string formatDate(int64_t wallMs, DateTimeStyle style) const = 0;
    virtual std::string formatTime(int64_t wallMs, DateTimeStyle style) const = 0;
    virtual std::string formatDateTime(int64_t wallMs, DateTimeStyle date, DateTimeStyle time) const = 0;
    // Negative, zero or positive as `a` sorts before, with or after `b` in this locale.
    virtual int compare(std::string_view a, std::string_view b) const = 0;
};

}  // namespace lumi
