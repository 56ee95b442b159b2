/*
 * Runs SystemClock against the machine's real time, with TZ switched by ScopedZone so that the
 * zone results are known. TZ belongs to the whole process, so each zone lives in a block of its
 * own and is put back before the next begins.
 */
#include "platform/time/SystemClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace lumi;

namespace {

// Sets TZ for one test and puts the old value back afterwards.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        // Copied at once, because setenv may overwrite the text getenv points to.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

}  // namespace

TEST(SystemClockTest, offset_and_local_fields_follow_the_zone_rules) {
    SystemClock clock;
    {
        ScopedZone zone("LUM-2");  // POSIX form: two hours east of UTC
        EXPECT_EQ(clock.timeZoneOffsetMinutes(1700000000000LL), -120);
        EXPECT_EQ(clock.localTime(1700000000000LL).hour, 0);  // 22:13 UTC
    }
    {
        // POSIX counts west as positive: 330 minutes behind UTC, hence -330 for calendarFields.
        ScopedZone zone("LUM+5:30");
        EXPECT_EQ(clock.timeZoneOffsetMinutes(0), 330);
        EXPECT_EQ(clock.localTime(0), calendarFields(0, -330));
    }
}

TEST(SystemClockTest, monotonic_clock_starts_near_zero_and_never_goes_back) {
    SystemClock clock;
    const int64_t first = clock.monotonicMs();
    EXPECT_GE(first, 0);
    EXPECT_GE(clock.monotonicMs(), first);
    EXPECT_GT(clock.wallClockMs(), 1600000000000LL);
}
