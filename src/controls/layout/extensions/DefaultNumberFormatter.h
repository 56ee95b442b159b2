#pragma once

#include <memory>

#include "controls/layout/extensions/NumberFormatter.h"

namespace lumi {

// The preset screens hand their chip displays: whole amounts, abbreviated from a thousand on
// (1K, 999K, 1M), nothing rounded up.
class DefaultNumberFormatter : public NumberFormatter {
public:
    DefaultNumberFormatter();
    explicit DefaultNumberFormatter(std::shared_ptr<const ILocaleFormatter> locale);
};

}  // namespace lumi
