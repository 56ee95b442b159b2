/*
 * Checks how FrameSteps orders and feeds its callbacks. Steps are grouped by phase and keep their
 * order of addition within one. run() takes the real seconds, the display seconds and whether
 * rendering is on, and the phase decides which time a step gets and whether it runs at all.
 */
#include "platform/app/FrameSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lumi;

TEST(FrameStepsTest, steps_run_by_phase_then_in_the_order_added) {
    FrameSteps steps;
    std::vector<std::string> log;
    steps.add(FramePhase::Render, "draw", [&](double) { log.push_back("draw"); });
    steps.add(FramePhase::Input, "keys", [&](double) { log.push_back("keys"); });
    steps.add(FramePhase::Input, "mouse", [&](double) { log.push_back("mouse"); });
    steps.run(0.1, 0.1, true);
    EXPECT_EQ(log, (std::vector<std::string>{"keys", "mouse", "draw"}));
}

TEST(FrameStepsTest, a_step_added_during_a_frame_waits_and_a_removed_one_stops) {
    FrameSteps steps;
    std::vector<std::string> log;
    Connection later;
    steps.add(FramePhase::Input, "first", [&](double) {
        log.push_back("first");
        // The connection starts out unconnected, so the step is added during the first run and not
        // again in the second. It has to wait for the next run even though its phase is still to
        // come in this one.
        if (!later.connected()) later = steps.add(FramePhase::Render, "late", [&](double) { log.push_back("late"); });
    });
    steps.run(0, 0, true);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    steps.run(0, 0, true);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late"}));
    later.disconnect();
    steps.run(0, 0, true);
    // Three entries from before plus one more "first", as the disconnected step is silent.
    EXPECT_EQ(log.size(), 4u);
}

TEST(FrameStepsTest, display_phases_take_the_display_seconds_and_stop_with_rendering) {
    FrameSteps steps;
    std::vector<std::string> log;
    for (auto phase : {FramePhase::Network, FramePhase::EnterFrame, FramePhase::Timers, FramePhase::Clock,
                       FramePhase::Tweens, FramePhase::Validation, FramePhase::Render, FramePhase::Destruction}) {
        // to_string() gives "2.000000", and the first three characters are enough to tell 2.0 from
        // 0.1.
        steps.add(phase, "", [&log, phase](double s) { log.push_back(std::string(framePhaseName(phase)) + " " + std::to_string(s).substr(0, 3)); });
    }
    steps.run(2, 0.1, true);
    EXPECT_EQ(log, (std::vector<std::string>{"network 2.0", "enterFrame 0.1", "timers 2.0", "clock 0.1", "tweens 0.1",
                                             "validation 0.1", "render 0.1", "destruction 2.0"}));
    log.clear();
    // Network, timers and destruction are left, the same phases that received the real 2 seconds
    // above.
    steps.run(2, 0.1, false);
    EXPECT_EQ(log, (std::vector<std::string>{"network 2.0", "timers 2.0", "destruction 2.0"}));
}
