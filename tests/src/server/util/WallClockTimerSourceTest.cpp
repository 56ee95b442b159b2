/*
 * Runs a TTLCache on the runtime's WallClockTimers, with poll() called after each step of a fake
 * clock.
 */
#include "server/util/WallClockTimerSource.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/time/FakeClock.h"
#include "server/util/TTLCache.h"

using namespace lumi;

TEST(WallClockTimerSource, a_cache_on_the_runtime_timers_sweeps_when_they_are_polled) {
    FakeClock clock;
    WallClockTimers timers(clock);
    WallClockTimerSource source(clock, timers);
    TTLCache<std::string, int> cache(60, source);
    cache.putItem("k", 1);
    EXPECT_EQ(timers.size(), 1u);
    // Six steps of 10 s reach the 60 s time to live, and the sixth poll sweeps the entry out.
    for (int i = 0; i < 6; ++i) {
        clock.advance(10000);
        timers.poll();
    }
    EXPECT_FALSE(cache.hasItem("k"));
    EXPECT_EQ(timers.size(), 0u);  // stopped once empty
}
