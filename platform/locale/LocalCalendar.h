#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lumi {

// Calendar arithmetic in one time zone (an IANA id such as "Europe/Berlin"; empty: the
// device's zone). Days are calendar days of that zone, not spans of 24 hours: a day that
// a daylight-saving change shortens or lengthens still moves the same local time of day.
class LocalCalendar {
public:
    // An unknown zone id is an std::invalid_argument.
    explicit LocalCalendar(const std::string& timeZone = {});
    ~LocalCalendar();
    LocalCalendar(const LocalCalendar&) = delete;
    LocalCalendar& operator=(const LocalCalendar&) = delete;

    // The same local time of day, `days` calendar days after `wallMs` (milliseconds since the
    // Unix epoch); a local time that the zone skips on that day moves forward by the gap.
    int64_t sameTimeDaysLater(int64_t wallMs, int32_t days) const;

private:
    struct Zone;
    std::unique_ptr<Zone> zone_;
};

}  // namespace lumi
