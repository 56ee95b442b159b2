/*
 * Checks that the cache starts with no versions, keeps one that is set, and answers load and
 * update through the scheduler on the next frame, counting each call.
 */
#include "resources/MobileResourceCache.h"

#include <gtest/gtest.h>

#include "core/schedule/ProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/inject/Injector.h"
#include "platform/time/FakeClock.h"

using namespace lumi;

TEST(MobileResourceCacheTest, versions_live_in_memory_and_manifests_are_taken_on_the_next_frame) {
    FakeClock clock;
    auto frames = std::make_shared<FrameClock>();
    auto in = Injector::create();
    in->mapInstance(std::make_shared<ProcessManager>(frames, clock));
    auto cache = in->instantiate<MobileResourceCache>();
    EXPECT_FALSE(cache->version());
    EXPECT_FALSE(cache->staticDataVersion());
    cache->setVersion("1.12.33");
    EXPECT_EQ(cache->version(), "1.12.33");

    int done = 0;
    cache->load(Value(), [&] { ++done; }, [] { FAIL() << "never fails"; });
    cache->update(Value(), [&] { ++done; }, [] { FAIL() << "never fails"; });
    // Neither callback has run inside its own call, so a caller can finish setting up before it is
    // answered.
    EXPECT_EQ(done, 0);
    frames->advanceTime(1.0 / 60);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(cache->loads(), 1);
    EXPECT_EQ(cache->updates(), 1);
}
