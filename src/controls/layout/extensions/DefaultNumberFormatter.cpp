/*
 * Both constructors apply the same preset after the base is built, so it replaces the base's
 * settings, and callers can still change the abbreviation afterwards.
 */
#include "controls/layout/extensions/DefaultNumberFormatter.h"

namespace lumi {
namespace {

void preset(NumberFormatter& f) {
    f.setFractionalDigits(0);
    f.setLeadingZero(false);
    f.setTrailingZeros(false);
    f.setAbbreviation(NumberFormatter::THOUSAND);
}

}  // namespace

DefaultNumberFormatter::DefaultNumberFormatter() { preset(*this); }

DefaultNumberFormatter::DefaultNumberFormatter(std::shared_ptr<const ILocaleFormatter> locale)
    : NumberFormatter(std::move(locale)) {
    preset(*this);
}

}  // namespace lumi
