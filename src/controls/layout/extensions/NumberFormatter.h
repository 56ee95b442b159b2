#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "controls/layout/extensions/LocaleFormatSettings.h"
#include "platform/locale/ILocaleFormatter.h"
#include "screen/util/INumericalFormatter.h"

namespace lumi {

// Chip amounts, prizes and bets as the player reads them: the locale's grouping and signs,
// plus an optional magnitude abbreviation (1K, 12M, 1,234,567K) that never rounds up.
//
// The level says from which amount on a suffix is used and how many digits stand before it:
// with level L (1 "Thousand" ... 8 "Septillion") amounts below 1000^L are written in full and
// larger ones keep 3L-2 to 3L digits before their suffix; level 0 (the empty text) never
// abbreviates but still truncates to the fractional digits; with the level unset the locale
// formatter writes the value as it rounds it. Amounts of 10^27 and more are written in full.
//
// The locale formatter is the one of the locale current at construction; the six formatting
// settings are this object's and reach the locale formatter with every call.
class NumberFormatter : public INumericalFormatter, public LocaleFormatSettings {
public:
    static constexpr const char* NONE = "";
    static constexpr const char* THOUSAND = "Thousand";
    static constexpr const char* MILLION = "Million";
    static constexpr const char* BILLION = "Billion";
    static constexpr const char* TRILLION = "Trillion";
    static constexpr const char* QUADRILLION = "Quadrillion";
    static constexpr const char* QUINTILLION = "Quintillion";
    static constexpr const char* SEXTILLION = "Sextillion";
    static constexpr const char* SEPTILLION = "Septillion";

    NumberFormatter();
    explicit NumberFormatter(std::shared_ptr<const ILocaleFormatter> locale);

    // The level's name ("Thousand"; the empty text for level 0), or "None" when unset. A text
    // that names no level (none, "None" among them) unsets the level.
    std::string abbreviation() const;
    void setAbbreviation(const std::optional<std::string>& name);
    // -1 unset, else 0 to 8.
    int level() const { return level_; }

    // Long suffixes ("2Million") instead of letters ("2M").
    bool useLongSuffix() const { return longSuffix_; }
    void setUseLongSuffix(bool on) { longSuffix_ = on; }

    // The value scaled to its suffix, with the suffix; nothing is added or cut.
    std::pair<double, std::string> split(double value) const;
    std::string format(double value) const override;

protected:
    const ILocaleFormatter& locale() const { return *locale_; }

private:
    struct Entry {
        int suffix;
        double divisor;
    };
    std::optional<Entry> entryFor(double v) const;

    std::shared_ptr<const ILocaleFormatter> locale_;
    int level_ = -1;
    bool longSuffix_ = false;
};

}  // namespace lumi
