/*
 * Checks how a clock moves the animations made on it when the test supplies the frame times. Each
 * case builds its own clock, adds linear tweens on a sprite, advances by fixed steps and reads
 * back the sprite, the clock's time or its list of animations. With a run of 1 s to 100, x reads
 * as a percentage of the time elapsed.
 */
#include "platform/tween/TweenClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestSprite.h"

using namespace lumi;
using lumi::testing::TestSprite;

namespace {

TweenVars linearTo(std::string name, double value) {
    TweenVars v;
    v.set(std::move(name), value).withEase(Ease::linear());
    return v;
}

TEST(TweenClockTest, time_passes_only_when_advanced_and_not_while_paused) {
    TweenClock clock;
    auto sprite = TestSprite::make();
    clock.to(sprite, 1, linearTo("x", 100));
    clock.advance(0.25);
    clock.pause();
    clock.advance(10);
    // Catching up must respect the pause as well, so neither call of 10 s may add to the 0.25 s
    // already counted.
    clock.catchUp(10);
    EXPECT_DOUBLE_EQ(sprite->x, 25);
    EXPECT_DOUBLE_EQ(clock.time(), 0.25);
    clock.resume();
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(sprite->x, 50);
}

TEST(TweenClockTest, the_step_limit_applies_to_advance_but_not_to_catching_up) {
    TweenClock clock;
    auto sprite = TestSprite::make();
    clock.setMaxStep(0.1);
    clock.to(sprite, 1, linearTo("x", 100));
    // The frame of 0.5 s is cut to 0.1 s, giving x = 10; catching up then adds its full 0.5 s,
    // giving 60.
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 10);
    clock.catchUp(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 60);
    // Zero lifts the limit: the 0.3 s step counts whole and takes x from 60 to 90, where a limit
    // still at 0.1 would give 70.
    clock.setMaxStep(0);
    clock.advance(0.3);
    EXPECT_DOUBLE_EQ(sprite->x, 90);
}

TEST(TweenClockTest, broken_frame_times_are_dropped) {
    TweenClock clock;
    auto sprite = TestSprite::make();
    clock.to(sprite, 1, linearTo("x", 100));
    clock.advance(-1);
    // A NaN added to the time would stay there through every later sum, so it has to be dropped
    // before it is added.
    clock.advance(std::numeric_limits<double>::quiet_NaN());
    clock.advance(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(clock.time(), 0);
    EXPECT_DOUBLE_EQ(sprite->x, 0);
}

TEST(TweenClockTest, clocks_are_independent) {
    TweenClock a;
    TweenClock b;
    auto sprite = TestSprite::make();
    a.to(sprite, 1, linearTo("x", 100));
    b.to(sprite, 1, linearTo("y", 100));
    a.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 50);
    EXPECT_DOUBLE_EQ(sprite->y, 0);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 1u);
}

TEST(TweenClockTest, kill_all_and_animations) {
    TweenClock clock;
    auto sprite = TestSprite::make();
    auto t = clock.to(sprite, 1, linearTo("x", 100));
    auto tl = clock.timeline();
    tl->to(sprite, 1, linearTo("y", 1));
    EXPECT_EQ(clock.animations().size(), 2u);
    // Passing true also counts the tween nested in the timeline; without it the list holds just
    // the two top-level entries.
    EXPECT_EQ(clock.animations(true).size(), 3u);
    clock.killAll();
    EXPECT_EQ(clock.size(), 0u);
    EXPECT_TRUE(t->killed());
    clock.advance(1);
    EXPECT_DOUBLE_EQ(sprite->x, 0);
}

TEST(TweenClockTest, an_animation_outliving_its_clock_is_inert) {
    auto sprite = TestSprite::make();
    std::shared_ptr<Tween> t;
    {
        TweenClock clock;
        t = clock.to(sprite, 1, linearTo("x", 100));
        clock.advance(0.5);
    }
    // The clock is destroyed by now while the test still holds the tween, so both calls must cope
    // with having no parent.
    t->play();
    t->restart();
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_FALSE(t->isActive());
}

TEST(TweenClockTest, the_global_clock_is_one_instance) { EXPECT_EQ(&TweenClock::global(), &TweenClock::global()); }

}  // namespace
