#pragma once

#include <memory>

#include "controls/layout/extensions/CurrencyFormatter.h"

namespace lumi {

// The currency preset: the amount with the currency's symbol ("$5").
class DefaultCurrencyFormatter : public CurrencyFormatter {
public:
    DefaultCurrencyFormatter() { setUseCurrencySymbol(true); }
    explicit DefaultCurrencyFormatter(std::shared_ptr<const ILocaleFormatter> locale) : CurrencyFormatter(std::move(locale)) {
        setUseCurrencySymbol(true);
    }
};

}  // namespace lumi
