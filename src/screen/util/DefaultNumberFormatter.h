#pragma once

#include <memory>
#include <string>

namespace lumi {

class ILocaleFormatter;

// The number display's preset as screens use it before the controls library brings the full
// formatter: whole numbers, grouped the way the player's locale groups them, no fraction and
// no magnitude suffix. It is made for the locale that is current when it is constructed.
class DefaultNumberFormatter {
public:
    DefaultNumberFormatter();
    explicit DefaultNumberFormatter(const std::string& locale);

    // The magnitude suffix; the empty text means none. Suffixes come with the controls
    // library: until then every abbreviation writes the whole number.
    std::string abbreviation;

    // The number rounded down to a whole number and grouped ("250,000" in English).
    std::string format(double value) const;

private:
    std::shared_ptr<ILocaleFormatter> formatter_;
};

}  // namespace lumi
