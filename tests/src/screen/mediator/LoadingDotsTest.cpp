/*
 * Checks the ticker that animates the dots of a loading label, on a clock that moves only when a
 * test says so. Each step advances the clock and then polls the timers, which is when due ticks
 * run. The tests follow the label's text and the number of live timers through starting,
 * restarting, hiding and destruction.
 */
#include "screen/mediator/LoadingDots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/ui/Label.h"

using namespace lumi;

namespace {

// The order of the members matters: the timers are built on the clock and the dots on the timers,
// and they are destroyed in reverse.
struct Ticker {
    FakeClock clock;
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
    std::shared_ptr<ui::Label> label = std::make_shared<ui::Label>();
    bool showing = true;
    LoadingDots dots{timers};

    void start() {
        // Captures this, so changing showing later is noticed by the next tick. The Ticker must
        // not be moved or copied while it runs.
        dots.start(label, [this] { return showing; });
    }
    void after(int64_t ms) {
        // The clock has to move before the poll, otherwise nothing new would be due.
        clock.advance(ms);
        timers->poll();
    }
};

}  // namespace

TEST(LoadingDotsTest, the_label_gains_a_dot_every_quarter_second_and_starts_over_after_three) {
    Ticker t;
    t.label->setText("LOADING...");
    t.start();
    // Start writes "LOADING." at once, whatever the label said before. Merely stepping on from
    // "LOADING..." would have given "LOADING".
    std::vector<std::string> seen{t.label->text()};
    for (int i = 0; i < 4; ++i) {
        t.after(250);
        seen.push_back(t.label->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING."}));
}

TEST(LoadingDotsTest, a_tick_that_finds_the_screen_hidden_ends_the_ticker) {
    Ticker t;
    t.start();
    t.after(250);
    t.showing = false;
    // This tick sees the hidden screen, leaves the text alone and removes its own timer.
    t.after(250);
    EXPECT_EQ(t.label->text(), "LOADING..");
    EXPECT_FALSE(t.dots.running());
    EXPECT_EQ(t.timers->size(), 0u);
    t.showing = true;
    // Four periods pass with the screen showing again, yet nothing moves: an ended ticker needs a
    // new start.
    t.after(1000);
    EXPECT_EQ(t.label->text(), "LOADING..");
}

TEST(LoadingDotsTest, a_new_start_replaces_the_running_ticker_and_the_end_of_the_owner_cancels_it) {
    Ticker t;
    t.start();
    t.after(100);
    // Restarting at 100 ms moves the next tick from 250 to 350 ms. So at 250 the label still has
    // one dot, and at 350 it gets the second.
    t.start();
    EXPECT_EQ(t.timers->size(), 1u);
    t.after(150);
    EXPECT_EQ(t.label->text(), "LOADING.") << "one ticker, on the new phase";
    t.after(100);
    EXPECT_EQ(t.label->text(), "LOADING..");
    {
        // Shares the timers and the label but has a timer of its own. Leaving the scope removes
        // that one and keeps the first.
        LoadingDots other(t.timers);
        other.start(t.label, [] { return true; });
        EXPECT_EQ(t.timers->size(), 2u);
    }
    EXPECT_EQ(t.timers->size(), 1u);
}

TEST(LoadingDotsTest, the_next_text_cycles_through_three_dots) {
    // The last row is the wrap: after three dots comes the bare word, not one dot.
    const struct {
        const char* from;
        const char* to;
    } steps[] = {{"LOADING", "LOADING."}, {"LOADING.", "LOADING.."}, {"LOADING..", "LOADING..."}, {"LOADING...", "LOADING"}};
    for (const auto& s : steps) EXPECT_EQ(LoadingDots::next(s.from), s.to);
}
