/*
 * Checks that at most one step of a kind is live at a time. The first step placed does the work,
 * and a later one of the same kind idles until the live one completes, then completes with it. The
 * record of live steps is static, so the fixture resets it around each test.
 */
#include "core/process/SingleInstanceProcess.h"

#include <gtest/gtest.h>

#include "core/schedule/ProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/display/Stage.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/time/FakeClock.h"

namespace lumi {
namespace {

// A step that waits until the test finishes it.
class Waiting : public SingleInstanceProcess {
public:
    // The kind is a string and not the C++ type, so two objects of this class count as different
    // kinds when their strings differ.
    explicit Waiting(std::string kind = "Waiting") : SingleInstanceProcess(std::move(kind)) {}
    int ran = 0;

protected:
    // Does not complete the step; the tests do that with `dispatchComplete()`.
    void onLiveReady() override { ++ran; }
};

class SingleInstanceProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingleInstanceProcess::resetClassState();
        injector->mapInstance(scheduler);
    }
    // Needed because a test may end with a live step, as the first one does with `third`.
    void TearDown() override { SingleInstanceProcess::resetClassState(); }

    std::shared_ptr<Waiting> place(std::string kind = "Waiting") {
        auto step = std::make_shared<Waiting>(std::move(kind));
        // Injected before being placed, so that the step finds `scheduler` when it reaches the
        // stage.
        injector->injectInto(*step);
        stage->addChild(step);
        return step;
    }
    void frame() { clock->advanceTime(1.0 / 60); }

    FakeClock wallClock;
    std::shared_ptr<FrameClock> clock = std::make_shared<FrameClock>();
    std::shared_ptr<ProcessManager> scheduler = std::make_shared<ProcessManager>(clock, wallClock);
    std::shared_ptr<Injector> injector = Injector::create();
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
};

TEST_F(SingleInstanceProcessTest, a_second_step_of_a_kind_does_nothing_and_completes_with_the_live_one) {
    auto live = place();
    auto second = place();
    EXPECT_TRUE(live->isLiveInstance());
    EXPECT_FALSE(second->isLiveInstance());
    EXPECT_TRUE(SingleInstanceProcess::anyLive());
    frame();
    EXPECT_EQ(live->ran, 1);
    EXPECT_EQ(second->ran, 0);
    EXPECT_FALSE(second->isComplete());

    live->dispatchComplete();
    // The waiting step completes within the same call, with no further frame.
    EXPECT_TRUE(second->isComplete());
    EXPECT_FALSE(SingleInstanceProcess::anyLive());
    EXPECT_FALSE(SingleInstanceProcess::live("Waiting"));

    // The kind is free again.
    auto third = place();
    EXPECT_TRUE(third->isLiveInstance());
}

TEST_F(SingleInstanceProcessTest, kinds_are_apart_and_any_live_one_counts) {
    auto login = place("Login");
    auto restart = place("Restart");
    EXPECT_TRUE(restart->isLiveInstance());
    login->dispatchComplete();
    // "Restart" is still live, so finishing "Login" must not clear the overall answer.
    EXPECT_TRUE(SingleInstanceProcess::anyLive());
    EXPECT_TRUE(SingleInstanceProcess::live("Restart"));
    restart->dispatchComplete();
    EXPECT_FALSE(SingleInstanceProcess::anyLive());
}

}  // namespace
}  // namespace lumi
