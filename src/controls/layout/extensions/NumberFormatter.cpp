#include "controls/layout/extensions/NumberFormatter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/util/LocUtil.h"
#include "core/util/i18n/I18NManager.h"

namespace lumi {
namespace {

// The magnitude levels, their suffixes and the digit-count table.
class Abbreviation {
public:
    static constexpr int LEVELS = 9;
    // Digit counts (digits of the integer part less one) that have a table entry.
    static constexpr int DIGIT_COUNTS = 27;

    static constexpr std::array<const char*, LEVELS> CHARACTERS = {"", "K", "M", "B", "T", "P", "E", "Z", "Y"};
    static constexpr std::array<const char*, LEVELS> STRINGS = {"",         "Thousand",    "Million",
                                                                "Billion",  "Trillion",    "Quadrillion",
                                                                "Quintillion", "Sextillion", "Septillion"};
    static constexpr std::array<double, LEVELS> POW10 = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    static constexpr std::array<double, LEVELS> POW10RECIP = {1, 0.1, 0.01, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8};

    struct Cell {
        int suffix;
        double divisor;
    };
    using Table = std::array<std::array<Cell, DIGIT_COUNTS>, LEVELS>;

    // Row 0 never abbreviates; row L writes amounts below 1000^L in full and keeps 3L-2 to 3L
    // digits before the suffix from there on.
    static const Table& table() {
        static const Table t = [] {
            Table out{};
            for (int level = 0; level < LEVELS; ++level) {
                for (int d = 0; d < DIGIT_COUNTS; ++d) {
                    if (level == 0 || d < 3 * level) {
                        out[level][d] = {0, 1};
                    } else {
                        const int g = d / 3 - (level - 1);
                        out[level][d] = {g, std::pow(1000.0, g)};
                    }
                }
            }
            return out;
        }();
        return t;
    }
};

// Digits of the integer part less one, as the common logarithm cut toward zero. Below 1, and
// for values that are not finite, there are no digits to count: 0, which has no suffix.
uint32_t digitCount(double v) {
    if (!(v >= 1) || !std::isfinite(v)) return 0;
    return static_cast<uint32_t>(std::log(v) * 0.4342944819032518);
}

}  // namespace

NumberFormatter::NumberFormatter() : NumberFormatter(LocUtil::makeFormatter(I18NManager::getLocale())) {}

NumberFormatter::NumberFormatter(std::shared_ptr<const ILocaleFormatter> locale)
    : LocaleFormatSettings(locale->defaultNumberStyle()), locale_(std::move(locale)) {}

std::string NumberFormatter::abbreviation() const {
    return level_ < 0 ? std::string("None") : std::string(Abbreviation::STRINGS[level_]);
}

void NumberFormatter::setAbbreviation(const std::optional<std::string>& name) {
    level_ = -1;
    if (!name) return;
    const auto& names = Abbreviation::STRINGS;
    const auto found = std::find(names.begin(), names.end(), *name);
    if (found != names.end()) level_ = static_cast<int>(found - names.begin());
}

std::optional<NumberFormatter::Entry> NumberFormatter::entryFor(double v) const {
    if (level_ < 0) return std::nullopt;
    const uint32_t d = digitCount(v);
    if (d >= static_cast<uint32_t>(Abbreviation::DIGIT_COUNTS)) return std::nullopt;
    const auto& cell = Abbreviation::table()[level_][d];
    return Entry{cell.suffix, cell.divisor};
}

std::pair<double, std::string> NumberFormatter::split(double value) const {
    const bool negative = value < 0;
    double v = std::fabs(value);
    std::string suffix;
    if (const auto entry = entryFor(v)) {
        v /= entry->divisor;
        suffix = (longSuffix_ ? Abbreviation::STRINGS : Abbreviation::CHARACTERS)[entry->suffix];
    }
    return {negative ? -v : v, suffix};
}

std::string NumberFormatter::format(double value) const {
    if (level_ < 0) return locale_->formatNumber(value, style());
    const bool negative = value < 0;
    double v = std::fabs(value) + 0.001;
    std::string suffix;
    if (const auto entry = entryFor(v)) {
        v /= entry->divisor;
        suffix = (longSuffix_ ? Abbreviation::STRINGS : Abbreviation::CHARACTERS)[entry->suffix];
    }
    // Never rounded up: the digits beyond the fraction are cut. The powers table reaches 8
    // digits, so the cut stops there whatever the locale formatter is asked to show.
    const int f = std::clamp(fractionalDigits(), 0, Abbreviation::LEVELS - 1);
    v = std::floor(v * Abbreviation::POW10[f]) * Abbreviation::POW10RECIP[f];
    return (negative ? locale_->negativeSymbol() : std::string()) + locale_->formatNumber(v, style()) + suffix;
}

}  // namespace lumi
