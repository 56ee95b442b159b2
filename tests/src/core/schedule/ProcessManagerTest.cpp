/*
 * Checks the main ProcessManager and the mini managers it creates, registers by id, pauses,
 * resumes and kills. Mini managers are driven by the main frame clock, so advancing that one clock
 * moves the main calls and the mini calls alike. Wall time comes from a separate fake clock and
 * matters only for converting between client and server time. Duplicate ids show up as error lines
 * on a recording console.
 */
#include "core/schedule/ProcessManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/support/RecordingErrorReporter.h"
#include "core/model/ConsoleModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/TimedCall.h"
#include "platform/clock/DelayedCall.h"
#include "platform/clock/FrameClock.h"
#include "platform/time/FakeClock.h"
#include "platform/tween/TweenClock.h"

namespace lumi {
namespace {

// A console log that keeps its error lines.
class RecordingConsole : public ConsoleModel {
public:
    void log(std::string_view level, std::string_view message) override {
        // Lines of other levels are dropped, so a test can compare the whole list of errors
        // without caring about other output.
        if (level == ERROR) errors.emplace_back(message);
    }
    std::vector<std::string> errors;
};

class ProcessManagerTest : public ::testing::Test {
protected:
    void SetUp() override { manager->setConsoleModel(console); }
    void advance(double seconds = 1.0 / 60) { mainClock->advanceTime(seconds); }

    // Wall time does not move when the frame clock advances, so the server time results are exact.
    FakeClock wallClock{1'700'000'000'000};
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    // Members are initialised in declaration order, so both clocks must stay declared above the
    // manager that is built from them.
    std::shared_ptr<ProcessManager> manager = std::make_shared<ProcessManager>(mainClock, wallClock);
    std::shared_ptr<RecordingConsole> console = std::make_shared<RecordingConsole>();
    std::vector<std::string> log;
};

TEST_F(ProcessManagerTest, instance_is_the_manager_made_last) {
    EXPECT_EQ(ProcessManager::instance(), manager.get());
    {
        auto other = std::make_shared<ProcessManager>(mainClock, wallClock);
        // The newest manager takes over as the instance. When it dies the instance becomes null
        // and does not fall back to the earlier manager, which is still alive.
        EXPECT_EQ(ProcessManager::instance(), other.get());
    }
    EXPECT_EQ(ProcessManager::instance(), nullptr) << "a dead manager is not handed out";
}

TEST_F(ProcessManagerTest, server_time_gives_the_offset_both_ways) {
    EXPECT_EQ(manager->serverTime(), std::nullopt);
    EXPECT_EQ(manager->serverTimeOffset(), 0);
    const double now = static_cast<double>(wallClock.wallClockMs());
    manager->setServerTime(Date{now - 5000});
    // The offset is client time minus server time: now - (now - 5000) = 5000. Going to server time
    // subtracts it and going back adds it.
    EXPECT_EQ(manager->serverTimeOffset(), 5000);
    EXPECT_EQ(manager->clientToServerTime(now), now - 5000);
    EXPECT_EQ(manager->serverToClientTime(now), now + 5000);
    EXPECT_EQ(manager->serverTime()->ms, now - 5000);
}

TEST_F(ProcessManagerTest, a_mini_manager_runs_on_the_main_clock) {
    auto mini = manager->createMiniProcessManager("m");
    // The delay of 0.5 is reached by two quarter-second steps of the main clock; the mini manager
    // is never advanced directly.
    mini->delayCall([&] { log.push_back("mini"); }, 0.5);
    advance(0.25);
    EXPECT_TRUE(log.empty());
    advance(0.25);
    EXPECT_EQ(log, std::vector<std::string>{"mini"});
    EXPECT_EQ(manager->getMiniProcessManager("m"), mini);
    EXPECT_EQ(manager->getMiniProcessManagerId(mini.get()), "m");
    EXPECT_EQ(manager->getMiniProcessManager("other"), nullptr);
    EXPECT_EQ(manager->getMiniProcessManagerId(nullptr), std::nullopt);
}

TEST_F(ProcessManagerTest, a_duplicate_id_kills_the_first_manager_and_registers_the_new_one) {
    auto first = manager->createMiniProcessManager("m");
    first->delayCall([&] { log.push_back("first"); }, 0);
    auto second = manager->createMiniProcessManager("m");
    // The duplicate is an error on the console but not a refusal: the id passes to the new
    // manager.
    EXPECT_EQ(console->errors, std::vector<std::string>{"Duplicate mini process manager: m"});
    EXPECT_NE(first, second);
    EXPECT_EQ(manager->getMiniProcessManager("m"), second);
    second->delayCall([&] { log.push_back("second"); }, 0);
    advance();
    EXPECT_EQ(log, std::vector<std::string>{"second"}) << "the killed manager's call never runs";
    // The first manager is still alive through the local pointer, so it was really taken off the
    // clock and did not just vanish with its last owner.
    EXPECT_FALSE(mainClock->contains(first.get()));
}

TEST_F(ProcessManagerTest, pause_freezes_calls_and_resume_keeps_their_accumulation) {
    auto mini = manager->createMiniProcessManager("m");
    int calls = 0;
    auto timed = mini->timedCall([&] { ++calls; }, 1.0);
    mini->delayCall([&] { log.push_back("delayed"); }, 2.0);
    // After 1.5 s the timed call has run once and keeps 0.5, and the delayed call stands at 1.5 of
    // 2.0. The ten paused seconds add nothing. Then 0.49 brings them to 0.99 and 1.99, and the
    // last 0.01 fires both.
    advance(1.5);
    EXPECT_EQ(calls, 1);
    mini->pause();
    advance(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(calls, 1);
    mini->resume();
    advance(0.49);
    EXPECT_TRUE(log.empty());
    EXPECT_DOUBLE_EQ(timed->accumulated(), 0.99);
    advance(0.01);
    EXPECT_EQ(log, std::vector<std::string>{"delayed"}) << "0.5 s of clock time after resume";
    EXPECT_EQ(calls, 2);
}

TEST_F(ProcessManagerTest, a_zero_delay_call_of_a_paused_mini_manager_waits_for_its_resume) {
    auto mini = manager->createMiniProcessManager("m");
    mini->pause();
    // Scheduling on a paused manager is allowed. Neither the call nor its minimal delay makes
    // progress over the ten frames, and the first frame after the resume runs it.
    mini->delayCall([&] { log.push_back("zero"); }, 0);
    for (int i = 0; i < 10; ++i) advance();
    EXPECT_TRUE(log.empty());
    mini->resume();
    advance();
    EXPECT_EQ(log, std::vector<std::string>{"zero"});
}

TEST_F(ProcessManagerTest, pause_and_resume_reach_tracked_and_untracked_tweens) {
    // The tweens sit on a clock of their own, so pausing has to reach them one by one; holding
    // back the main clock would not stop them.
    TweenClock tweens;
    auto mini = manager->createMiniProcessManager("m");
    auto tracked = tweens.interval(1);
    auto untracked = tweens.interval(1);
    mini->addTween("t", tracked);
    mini->addUntrackedTween(untracked);
    manager->pauseMiniProcessManagers();
    EXPECT_TRUE(tracked->paused());
    EXPECT_TRUE(untracked->paused());
    EXPECT_TRUE(mini->paused());
    manager->resumeMiniProcessManagers();
    EXPECT_FALSE(tracked->paused());
    EXPECT_FALSE(untracked->paused());
}

TEST_F(ProcessManagerTest, killing_a_mini_manager_kills_its_tweens_and_pending_calls) {
    TweenClock tweens;
    auto mini = manager->createMiniProcessManager("m");
    auto tracked = tweens.interval(1);
    auto untracked = tweens.interval(1);
    mini->addTween("t", tracked);
    mini->addUntrackedTween(untracked);
    mini->delayCall([&] { log.push_back("pending"); }, 0);
    // Here the manager is named by its pointer instead of its id, and its registration under the
    // id must go as well.
    manager->killMiniProcessManagerInstance(mini.get());
    EXPECT_EQ(manager->getMiniProcessManager("m"), nullptr);
    EXPECT_TRUE(tracked->killed());
    EXPECT_TRUE(untracked->killed());
    advance();
    EXPECT_TRUE(log.empty());
    manager->killMiniProcessManager("never registered");  // nothing
    manager->killMiniProcessManager("m");                 // already gone: nothing
}

TEST_F(ProcessManagerTest, purge_kills_every_mini_manager_first) {
    // The local pointers keep both mini managers alive after the purge, so silence afterwards
    // comes from the purge and not from their destruction.
    auto a = manager->createMiniProcessManager("a");
    auto b = manager->createMiniProcessManager("b");
    a->delayCall([&] { log.push_back("a"); }, 0);
    b->delayCall([&] { log.push_back("b"); }, 0);
    manager->delayCall([&] { log.push_back("main"); }, 0);
    manager->purge();
    EXPECT_EQ(manager->getMiniProcessManager("a"), nullptr);
    EXPECT_EQ(manager->getMiniProcessManager("b"), nullptr);
    // The main call and both mini managers must have left the clock, so nothing remains to be
    // advanced.
    EXPECT_EQ(mainClock->size(), 0u);
    advance();
    EXPECT_TRUE(log.empty());
}

TEST_F(ProcessManagerTest, main_and_mini_calls_run_in_the_order_they_joined_the_main_clock) {
    manager->delayCall([&] { log.push_back("main 1"); }, 0);
    // The mini manager takes its place on the main clock between the two main calls, and its own
    // calls run when that place is reached.
    auto mini = manager->createMiniProcessManager("m");
    mini->delayCall([&] { log.push_back("mini"); }, 0);
    manager->delayCall([&] { log.push_back("main 2"); }, 0);
    advance();
    EXPECT_EQ(log, (std::vector<std::string>{"main 1", "mini", "main 2"}));
}

TEST_F(ProcessManagerTest, a_mini_manager_killed_by_a_call_during_the_frame_stops_at_once) {
    // This call joins the clock before the mini manager exists and finds it by id only when it
    // runs. The kill therefore comes earlier in the same frame than the mini manager's turn, and
    // its pending call must be skipped at once.
    manager->delayCall([&] { manager->killMiniProcessManager("m"); }, 0);
    auto mini = manager->createMiniProcessManager("m");  // after the killing call on the main clock
    mini->delayCall([&] { log.push_back("too late"); }, 0);
    advance();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace lumi
