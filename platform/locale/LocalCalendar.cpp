/*
 * Moves an instant by calendar days in a zone that the constructor resolves once; each move sets
 * up its own ICU calendar over that zone, so nothing carries over between calls.
 */
#include "platform/locale/LocalCalendar.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <stdexcept>

namespace lumi {

struct LocalCalendar::Zone {
    std::unique_ptr<icu::TimeZone> zone;
};

LocalCalendar::LocalCalendar(const std::string& timeZone) : zone_(std::make_unique<Zone>()) {
    if (timeZone.empty()) {
        zone_->zone.reset(icu::TimeZone::createDefault());
    } else {
        zone_->zone.reset(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
        // ICU answers an id it does not know with its unknown zone rather than null, so the
        // comparison is what catches a misspelt id.
        if (!zone_->zone || *zone_->zone == icu::TimeZone::getUnknown()) {
            throw std::invalid_argument("unknown time zone \"" + timeZone + "\"");
        }
    }
}

LocalCalendar::~LocalCalendar() = default;

int64_t LocalCalendar::sameTimeDaysLater(int64_t wallMs, int32_t days) const {
    UErrorCode status = U_ZERO_ERROR;
    // A Gregorian calendar whatever the device's locale: days are counted the same everywhere.
    icu::GregorianCalendar calendar(*zone_->zone, status);
    if (U_FAILURE(status)) return wallMs + int64_t(days) * 86'400'000;
    calendar.setTime(static_cast<UDate>(wallMs), status);
    calendar.add(UCAL_DATE, days, status);
    const UDate moved = calendar.getTime(status);
    // ICU calls do nothing once status holds a failure, so one check covers the three steps above.
    // The fallback counts 24-hour days: 2 days add 172,800,000 ms.
    if (U_FAILURE(status)) return wallMs + int64_t(days) * 86'400'000;
    return static_cast<int64_t>(moved);
}

}  // namespace lumi
