#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/locale/ILocaleFormatter.h"

namespace lumi {

// The six settings that the number and currency formatters hand to the locale formatter with
// every call: group sizes ("3;*"), group separator, grouping on or off, fractional digits,
// the leading zero before a fraction, and trailing zeros (all the fractional digits shown).
// Unset, the group sizes and the separator are the locale's.
class LocaleFormatSettings {
public:
    const std::optional<std::string>& groupingPattern() const { return style_.groupingPattern; }
    void setGroupingPattern(std::optional<std::string> pattern) { style_.groupingPattern = std::move(pattern); }
    const std::optional<std::string>& groupingSeparator() const { return style_.groupingSeparator; }
    void setGroupingSeparator(std::optional<std::string> separator) { style_.groupingSeparator = std::move(separator); }
    bool useGrouping() const { return style_.grouping; }
    void setUseGrouping(bool on) { style_.grouping = on; }
    int fractionalDigits() const { return style_.maxFractionDigits; }
    void setFractionalDigits(int digits) {
        style_.maxFractionDigits = digits;
        style_.minFractionDigits = trailingZeros_ ? digits : 0;
    }
    bool leadingZero() const { return style_.leadingZero; }
    void setLeadingZero(bool on) { style_.leadingZero = on; }
    bool trailingZeros() const { return trailingZeros_; }
    void setTrailingZeros(bool on) {
        trailingZeros_ = on;
        style_.minFractionDigits = on ? style_.maxFractionDigits : 0;
    }

protected:
    // Starts from the locale's own digits and grouping, with a leading zero and no trailing
    // zeros.
    explicit LocaleFormatSettings(NumberStyle localeDefaults) : style_(std::move(localeDefaults)) {
        setLeadingZero(true);
        setTrailingZeros(false);
    }
    const NumberStyle& style() const { return style_; }

private:
    NumberStyle style_;
    bool trailingZeros_ = false;
};

}  // namespace lumi
