/*
 * Checks how queued work is run: posted with an owner and a delay in pumps, it never runs inside
 * post(), and it is dropped once its owner is gone. The last two tests go one level up, to
 * NativeChannel, which queues work and refuses calls after dispose, and to NativeEvents, which
 * hands an event to its listeners by name. Results gather in `log`, and exceptions caught by the
 * pump in `uncaught`.
 */
#include "platform/native/common/NativePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/error/UncaughtErrors.h"
#include "platform/native/common/NativeChannel.h"
#include "platform/native/common/NativeEvents.h"
#include "platform/native/NativeTestSupport.h"

using namespace lumi;

namespace {

class NativePumpTest : public lumi::testing::NativeTest {
protected:
    void SetUp() override {
        UncaughtErrors::setHook([this](const UncaughtError& e) { uncaught.push_back(e.message); });
    }
    // The hook captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override {
        UncaughtErrors::setHook(nullptr);
        NativeTest::TearDown();
    }

    // Only its lifetime matters: the pump drops work whose owner has died. The number is never
    // read.
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    std::vector<std::string> log;
    std::vector<std::string> uncaught;
};

TEST_F(NativePumpTest, work_comes_on_a_later_pump_in_the_order_it_falls_due) {
    pump->post(owner, 2, [&] { log.push_back("two frames"); });
    pump->post(owner, 1, [&] { log.push_back("first"); });
    // A delay of 0 still waits for the next pump. It falls due together with the delay of 1 and
    // runs after it because it was posted later.
    pump->post(owner, 0, [&] { log.push_back("second, as soon as can be"); });
    EXPECT_TRUE(log.empty());
    pump->pump();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second, as soon as can be"}));
    pump->pump();
    EXPECT_EQ(log.back(), "two frames");
    EXPECT_EQ(pump->pending(), 0u);
}

TEST_F(NativePumpTest, work_queued_during_a_pump_waits_for_the_next) {
    pump->post(owner, 1, [&] {
        log.push_back("answer");
        // Posted while the pump is running, so it counts from the next one; otherwise work that
        // posts itself again could keep a single pump going for ever.
        pump->post(owner, 1, [&] { log.push_back("its follow-up"); });
    });
    pump->pump();
    EXPECT_EQ(log, std::vector<std::string>{"answer"});
    pump->pump();
    EXPECT_EQ(log.back(), "its follow-up");
}

TEST_F(NativePumpTest, a_throwing_listener_is_reported_and_the_next_still_runs) {
    pump->post(owner, 1, [] { throw std::runtime_error("listener broke"); });
    pump->post(owner, 1, [&] { log.push_back("next event"); });
    pump->pump();
    EXPECT_EQ(uncaught, std::vector<std::string>{"listener broke"});
    EXPECT_EQ(log, std::vector<std::string>{"next event"});
}

TEST_F(NativePumpTest, work_of_an_owner_that_died_is_dropped_even_within_the_same_pump) {
    auto other = std::make_shared<int>(0);
    // Drops the last reference to `other` while its work is already due in this pump. Ownership
    // must therefore be checked just before each piece runs, not once at the start.
    pump->post(owner, 1, [&] { other.reset(); });
    pump->post(other, 1, [&] { log.push_back("must not run"); });
    pump->post(owner, 1, [&] { log.push_back("still runs"); });
    pump->pump();
    EXPECT_EQ(log, std::vector<std::string>{"still runs"});
}

TEST_F(NativePumpTest, a_disposed_channel_drops_its_queue_and_reports_later_calls) {
    NativeChannel channel("billing", wiring());
    channel.post(1, [&] { log.push_back("answer"); });
    channel.dispose();
    frames(1);
    EXPECT_TRUE(log.empty());
    // A disposed channel answers false and reports the name of the call it was asked about.
    EXPECT_FALSE(channel.live("buy"));
    expectOneProblem("billing: buy called after dispose");
}

TEST_F(NativePumpTest, events_of_unknown_names_are_reported_and_reach_no_one) {
    NativeChannel channel("push", wiring());
    NativeEvents events(channel, {"registration:changed"});
    std::vector<std::string> heard;
    events.on("registration:changed", [&](const std::string& d) { heard.push_back("first " + d); });
    events.on("registration:changed", [&](const std::string& d) { heard.push_back("second " + d); });
    EXPECT_FALSE(events.on("registration:bogus", [&](const std::string&) { heard.push_back("never"); }).connected());
    expectOneProblem("no event named \"registration:bogus\" to listen to");
    events.emit("registration:bogus", "x");
    expectOneProblem("no event named \"registration:bogus\" to raise");
    events.emit("registration:changed", "x");
    // Listeners of one event run in the order they were added, and emit() reaches them without a
    // frame.
    EXPECT_EQ(heard, (std::vector<std::string>{"first x", "second x"}));
}

}  // namespace
