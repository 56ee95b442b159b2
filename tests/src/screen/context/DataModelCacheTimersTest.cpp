/*
 * Checks that the shared name caches take their timers from a DataModelCacheTimers while it
 * exists, and that destroying it leaves no timer behind.
 */
#include "screen/context/DataModelCacheTimers.h"

#include <gtest/gtest.h>

#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"
#include "screen/util/DataModelCaches.h"

namespace lumi {
namespace {

TEST(DataModelCacheTimersTest, the_name_caches_expire_on_the_wall_clock_timers_while_it_lives) {
    FakeClock clock;
    auto timers = std::make_shared<WallClockTimers>(clock);
    auto cacheTimers = std::make_unique<DataModelCacheTimers>(clock, timers);
    EXPECT_EQ(&DataModelCaches::timerSource(), &cacheTimers->source());

    DataModelCaches::shared().braced.putItem("x", "{x}");
    // Moves the clock 3,960,000 ms, or 66 minutes; the item is dropped once poll() has let the due
    // timers run.
    clock.advance(3600 * 1000 + 360 * 1000);
    timers->poll();
    EXPECT_EQ(DataModelCaches::shared().braced.count(), 0u);

    DataModelCaches::shared().braced.putItem("x", "{x}");
    cacheTimers.reset();
    EXPECT_NE(&DataModelCaches::timerSource(), nullptr);
    EXPECT_EQ(timers->size(), 0u) << "the sweeps stopped with the source";
}

}  // namespace
}  // namespace lumi
