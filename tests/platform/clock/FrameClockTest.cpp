/*
 * Tests how a FrameClock passes time to the objects it holds, above all when the set changes in
 * the middle of an advance. Probes write to a shared log as they are advanced and may run an
 * action that adds, removes, purges, throws or destroys the clock. The log then shows who was
 * advanced, in what order and with what step.
 */
#include "platform/clock/FrameClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/error/UncaughtErrors.h"

using namespace lumi;

namespace {

// Logs its advances and runs an optional action on each.
class Probe : public Animatable {
public:
    Probe(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void advanceTime(double seconds) override {
        // to_string prints six decimals, and four characters are kept: 0.5 becomes "0.50". The
        // entry is written before the action, so a probe that throws is still logged.
        log.push_back(name + "@" + std::to_string(seconds).substr(0, 4));
        if (action) action();
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> action;
};

// A display object on a clock, like a process.
class Ticker : public Sprite, public Animatable {
public:
    int advances = 0;
    void advanceTime(double) override { ++advances; }
};

// The log is declared after the clock and so destroyed before it. Probes released by the clock at
// that point must not write to the log in a destructor.
class FrameClockTest : public ::testing::Test {
protected:
    std::shared_ptr<Probe> probe(const std::string& name) { return std::make_shared<Probe>(name, log); }
    FrameClock clock;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(FrameClockTest, advances_each_object_once_in_the_order_added) {
    auto a = probe("a"), b = probe("b"), c = probe("c");
    clock.add(b);
    clock.add(a);
    clock.add(c);
    clock.add(b);  // already held: no change
    clock.advanceTime(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"b@0.50", "a@0.50", "c@0.50"}));
    EXPECT_EQ(clock.size(), 3u);
    EXPECT_DOUBLE_EQ(clock.elapsedTime(), 0.5);
}

TEST_F(FrameClockTest, an_object_added_during_an_advance_starts_on_the_next) {
    auto a = probe("a"), late = probe("late");
    // The new object is added while the clock is walking its list; it must wait, or it would
    // receive time that passed before it joined.
    a->action = [&] { clock.add(late); };
    clock.add(a);
    clock.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0.10"}));
    a->action = nullptr;
    clock.advanceTime(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0.10", "a@0.20", "late@0.20"}));
}

TEST_F(FrameClockTest, an_object_removed_during_an_advance_is_not_advanced_again) {
    auto a = probe("a"), b = probe("b"), c = probe("c");
    // c is removed before its turn and gets no advance at all, while b removes itself during its
    // own and is logged once.
    a->action = [&] { clock.remove(c.get()); };
    b->action = [&] { clock.remove(b.get()); };  // removes itself
    clock.add(a);
    clock.add(b);
    clock.add(c);
    clock.advanceTime(1);
    clock.advanceTime(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1.00", "b@1.00", "a@1.00"}));
    EXPECT_FALSE(clock.contains(b.get()));
}

TEST_F(FrameClockTest, an_object_removed_and_added_again_in_one_advance_waits_for_the_next) {
    auto a = probe("a"), b = probe("b");
    // Adding b back counts as a new entry: it loses its turn in the running pass.
    a->action = [&] {
        clock.remove(b.get());
        clock.add(b);
    };
    clock.add(a);
    clock.add(b);
    clock.advanceTime(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1.00"}));
    // Left in place, the action would put b off again on every advance, and b would never be
    // logged.
    a->action = nullptr;
    clock.advanceTime(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1.00", "a@1.00", "b@1.00"}));
}

TEST_F(FrameClockTest, an_object_announcing_its_removal_is_taken_off) {
    auto t = std::make_shared<Ticker>();
    clock.add(t);
    clock.advanceTime(1);
    t->dispatchEventWith(Event::REMOVE_FROM_CLOCK);
    // The event takes effect at once, not on the next advance.
    EXPECT_FALSE(clock.contains(t.get()));
    clock.advanceTime(1);
    EXPECT_EQ(t->advances, 1);
}

TEST_F(FrameClockTest, a_disposed_display_object_leaves_the_clock_and_one_off_the_tree_stays) {
    auto parent = std::make_shared<Sprite>();
    auto kept = std::make_shared<Ticker>(), disposed = std::make_shared<Ticker>();
    parent->addChild(kept);
    parent->addChild(disposed);
    clock.add(kept);
    clock.add(disposed);
    // Taken out of the parent first, so the dispose below does not reach it. Leaving the tree
    // alone does not take an object off the clock.
    kept->removeFromParent();
    parent->dispose();  // disposes `disposed`, its child
    clock.advanceTime(1);
    EXPECT_EQ(kept->advances, 1);
    // The test still holds a reference, so it is the disposal that ends the ticking, not the
    // object being destroyed.
    EXPECT_EQ(disposed->advances, 0);
    EXPECT_EQ(clock.size(), 1u);
}

TEST_F(FrameClockTest, purge_takes_everything_off_at_once_even_mid_advance) {
    auto a = probe("a"), b = probe("b");
    // b comes after a in the list and must not be advanced once the purge has run.
    a->action = [&] { clock.purge(); };
    clock.add(a);
    clock.add(b);
    clock.advanceTime(1);
    clock.advanceTime(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1.00"}));
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(FrameClockTest, clocks_are_independent_and_one_may_drive_another) {
    auto inner = std::make_shared<FrameClock>();
    FrameClock other;
    auto a = probe("a"), b = probe("b");
    inner->add(a);
    other.add(b);
    // A clock is itself animatable, so it can be held by another and hands its 0.25 s on; the
    // clock that nobody drives stays at 0.
    clock.add(inner);
    clock.advanceTime(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0.25"}));
    EXPECT_DOUBLE_EQ(inner->elapsedTime(), 0.25);
    EXPECT_DOUBLE_EQ(other.elapsedTime(), 0);
}

TEST_F(FrameClockTest, a_throwing_object_is_reported_and_the_rest_advance) {
    std::vector<std::string> errors;
    UncaughtErrors::setHook([&](const UncaughtError& e) { errors.push_back(e.message); });
    auto a = probe("a"), b = probe("b");
    a->action = [] { throw std::runtime_error("step failed"); };
    clock.add(a);
    clock.add(b);
    clock.advanceTime(1);
    // The hook is global and captures the local errors vector by reference, so it has to go before
    // this test returns.
    UncaughtErrors::setHook(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1.00", "b@1.00"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"step failed"}));
}

TEST_F(FrameClockTest, a_clock_released_by_its_own_object_finishes_the_advance_safely) {
    auto owned = std::make_unique<FrameClock>();
    auto a = probe("a"), b = probe("b");
    // This frees the clock while its advanceTime is still running. The pass must therefore finish
    // on state that outlives the clock object, and b is still advanced.
    a->action = [&] { owned.reset(); };
    owned->add(a);
    owned->add(b);
    owned->advanceTime(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1.00", "b@1.00"}));
}
