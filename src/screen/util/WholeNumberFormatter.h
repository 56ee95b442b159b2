#pragma once

#include <memory>
#include <string>

#include "screen/util/INumericalFormatter.h"

namespace lumi {

class ILocaleFormatter;

// The least number formatter, which screens use until the controls library gives them its
// own: whole numbers, grouped the way the player's locale groups them, no fraction and no
// magnitude suffix. It is made for the locale that is current when it is constructed.
class WholeNumberFormatter : public INumericalFormatter {
public:
    WholeNumberFormatter();
    explicit WholeNumberFormatter(const std::string& locale);

    // The number rounded down to a whole number and grouped ("250,000" in English).
    std::string format(double value) const override;

private:
    std::shared_ptr<ILocaleFormatter> formatter_;
};

}  // namespace lumi
