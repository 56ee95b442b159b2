#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "controls/layout/extensions/LocaleFormatSettings.h"
#include "platform/locale/ILocaleFormatter.h"
#include "screen/util/INumericalFormatter.h"

namespace lumi {

// An amount in the locale's currency layout, with the currency's ISO code ("USD 5.00") or,
// when asked, its symbol ("$5.00"). The currency is the one of the locale's region (US
// dollars when the locale names none); the locale is the one current at construction.
class CurrencyFormatter : public INumericalFormatter, public LocaleFormatSettings {
public:
    CurrencyFormatter();
    explicit CurrencyFormatter(std::shared_ptr<const ILocaleFormatter> locale);

    bool useCurrencySymbol() const { return useSymbol_; }
    void setUseCurrencySymbol(bool on) { useSymbol_ = on; }
    const std::string& currencyCode() const { return currency_; }

    std::string format(double value) const override;

private:
    std::shared_ptr<const ILocaleFormatter> locale_;
    std::string currency_;
    bool useSymbol_ = false;
};

}  // namespace lumi
