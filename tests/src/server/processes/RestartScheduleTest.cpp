/*
 * Checks the pauses a RestartSchedule hands out: each takePauseMs call counts as a round and
 * returns that round's wait, and a signal given to resetOn sets the rounds back to zero.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/signals/BaseSignal.h"
#include "server/processes/RestartSchedule.h"

using namespace lumi;

namespace {

TEST(RestartScheduleTest, each_round_after_the_first_waits_twice_as_long_as_the_one_before_up_to_thirty_seconds) {
    // Round by round since the game was last interactive: at once, 0.5 s, doubling, 30 s at
    // most, and on at 30 s however long it goes.
    const int64_t expected[] = {0, 500, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000};
    RestartSchedule schedule;
    for (int round = 0; round < 10; ++round) {
        EXPECT_EQ(schedule.takePauseMs(), expected[round]) << "round " << round + 1;
    }
    // Plain doubling from 500 would pass the range of int64_t within 60 steps, so 200 rounds reach
    // well beyond that point.
    for (int round = 10; round < 200; ++round) schedule.takePauseMs();
    EXPECT_EQ(schedule.takePauseMs(), 30000) << "never gives up, never overflows";
}

TEST(RestartScheduleTest, the_game_becoming_interactive_starts_the_pace_again_from_at_once) {
    BaseSignal interactive("GameInteractiveSignal");
    RestartSchedule schedule;
    schedule.resetOn(interactive);
    // These take 0, 500, 1000 and 2000, so the fifth pause is 4000.
    for (int round = 0; round < 4; ++round) schedule.takePauseMs();
    ASSERT_EQ(schedule.takePauseMs(), 4000);

    interactive.dispatch();
    EXPECT_EQ(schedule.rounds(), 0);
    EXPECT_EQ(schedule.takePauseMs(), 0);
    EXPECT_EQ(schedule.takePauseMs(), 500);
    EXPECT_EQ(schedule.takePauseMs(), 1000);
}

TEST(RestartScheduleTest, a_schedule_gone_before_its_signal_is_not_called) {
    BaseSignal interactive("GameInteractiveSignal");
    {
        auto schedule = std::make_unique<RestartSchedule>();
        schedule->resetOn(interactive);
    }
    // The schedule must take its listener off when destroyed, or the dispatch would call into a
    // dead object.
    EXPECT_EQ(interactive.numListeners(), 0u);
    interactive.dispatch();
}

}  // namespace
