/*
 * Checks that a MapperTimers object puts its own timer source into the process-wide
 * SerializationContext and takes it out again when destroyed. The fake clock moves by advance()
 * and due timers fire from poll(), so a test has to do both before it can expect a tick.
 */
#include "server/context/MapperTimers.h"

#include <gtest/gtest.h>

#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"
#include "server/serialization/SerializationContext.h"

namespace lumi {
namespace {

class MapperTimersTest : public ::testing::Test {
protected:
    // The shared context outlives every test here, so a source left in it would reach the next
    // one.
    void TearDown() override { SerializationContext::shared().reset(); }

    FakeClock clock;
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
};

TEST_F(MapperTimersTest, the_shared_mapper_runs_on_the_wall_clock_timers_while_it_lives) {
    clock.advance(1234);
    auto mapperTimers = std::make_unique<MapperTimers>(clock, timers);
    ITimerSource& source = SerializationContext::shared().timers();
    EXPECT_EQ(&source, &mapperTimers->source());
    EXPECT_EQ(source.nowMs(), clock.monotonicMs());

    int ticks = 0;
    const auto id = source.startRepeating(100, [&] { ++ticks; });
    // 250 ms spans two periods of 100 ms, but the check accepts one tick, so it does not fix how a
    // late poll catches up.
    clock.advance(250);
    timers->poll();
    EXPECT_GE(ticks, 1) << "a cache sweep on this source fires from the timers' poll";
    source.stopTimer(id);

    mapperTimers.reset();
    // From here on source serves as an address to compare, because the object that handed it out
    // is destroyed.
    EXPECT_NE(&SerializationContext::shared().timers(), &source);
    EXPECT_EQ(timers->size(), 0u) << "the caches' sweeps were stopped with the source";
}

TEST_F(MapperTimersTest, its_end_leaves_a_source_installed_after_it_in_place) {
    auto first = std::make_unique<MapperTimers>(clock, timers);
    MapperTimers second(clock, timers);
    // The older object dies while the newer one's source is installed. Its destructor must notice
    // that and leave the context alone, or second would lose its place.
    first.reset();
    EXPECT_EQ(&SerializationContext::shared().timers(), &second.source());
}

}  // namespace
}  // namespace lumi
