/*
 * Checks the splash that covers the screen after a lost rendering context. Each loss shows the
 * splash, raises a static count and starts a two-second wall-clock wait; when the count is back at
 * zero, the splash is removed and the waiting steps complete. The fixture supplies the static
 * splash hooks and timers, and moves the wall clock and the frame clock together.
 */
#include "core/processes/HandleContextLost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/schedule/ProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/display/Stage.h"
#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"

namespace lumi {
namespace {

class HandleContextLostTest : public ::testing::Test {
protected:
    void SetUp() override {
        HandleContextLost::resetClassState();
        HandleContextLost::createSplash() = [this] { log.push_back("createSplash@" + std::to_string(now)); };
        HandleContextLost::killSplash() = [this] { log.push_back("killSplash@" + std::to_string(now)); };
        HandleContextLost::timers() = &timers;
        stage->addChild(hidden);
    }
    void TearDown() override {
        // The hooks capture `this` and the timers belong to the fixture, so the static slots must
        // be emptied before it is destroyed.
        HandleContextLost::createSplash() = nullptr;
        HandleContextLost::killSplash() = nullptr;
        HandleContextLost::timers() = nullptr;
        HandleContextLost::resetClassState();
    }
    // Runs the wall clock forward to `ms` in steps of 100 ms, with a frame at each.
    void runTo(int64_t ms) {
        // Time moves in whole steps, so a target such as 1950 would end at 2000.
        while (now < ms) {
            clock.advance(100);
            // Raised before the timers are polled, because a splash hook fired by `poll()` logs
            // this value.
            now += 100;
            timers.poll();
            mainClock->advanceTime(0.1);
        }
    }
    std::shared_ptr<HandleContextLost> lose() {
        auto step = std::make_shared<HandleContextLost>();
        hidden->addChild(step);
        // Advancing by 0 leaves both `now` and the wall clock alone, so the two seconds count from
        // the moment of the call.
        mainClock->advanceTime(0);  // the frame that makes it ready
        return step;
    }

    FakeClock clock;
    WallClockTimers timers{clock};
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    std::shared_ptr<ProcessManager> manager = std::make_shared<ProcessManager>(mainClock, clock);
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<Sprite> hidden = std::make_shared<Sprite>();
    std::vector<std::string> log;
    int64_t now = 0;
};

TEST_F(HandleContextLostTest, one_loss_covers_the_screen_for_two_seconds_and_then_completes) {
    auto step = lose();
    EXPECT_EQ(HandleContextLost::pendingLosses(), 1);
    runTo(1900);
    EXPECT_FALSE(step->isComplete());
    runTo(2000);
    EXPECT_TRUE(step->isComplete());
    EXPECT_EQ(hidden->numChildren(), 0);
    EXPECT_EQ(HandleContextLost::pendingLosses(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"createSplash@0", "killSplash@2000"}));
}

TEST_F(HandleContextLostTest, overlapping_losses_keep_the_cover_until_two_seconds_after_the_last_and_complete_both) {
    auto first = lose();
    runTo(1000);
    auto second = lose();
    EXPECT_EQ(HandleContextLost::pendingLosses(), 2);
    // The first wait ends at 2000 and lowers the count from 2 to 1, so the cover stays. The second
    // ends at 1000 + 2000 = 3000, which removes the splash once and completes both steps.
    runTo(2000);
    EXPECT_EQ(HandleContextLost::pendingLosses(), 1);
    EXPECT_FALSE(first->isComplete());
    runTo(3000);
    EXPECT_TRUE(first->isComplete());
    EXPECT_TRUE(second->isComplete());
    EXPECT_EQ(hidden->numChildren(), 0) << "no step left behind on its layer";
    EXPECT_EQ(log, (std::vector<std::string>{"createSplash@0", "createSplash@1000", "killSplash@3000"}));
}

TEST_F(HandleContextLostTest, the_cover_ends_even_when_its_step_was_dropped) {
    {
        auto step = lose();
        hidden->removeChildren();
        // Neither the layer nor the scheduler holds the step any more. The countdown runs on the
        // wall-clock timers, so the count still drops and the splash goes.
        manager->purge();
    }
    runTo(2000);
    EXPECT_EQ(HandleContextLost::pendingLosses(), 0);
    EXPECT_EQ(log.back(), "killSplash@2000");
}

}  // namespace
}  // namespace lumi
