/*
 * Exercises single tweens from creation to completion, kill or revival, by stepping a clock and
 * reading the moved object after each step. A tween is made through the clock, given callbacks,
 * then controlled directly or by further advances. The fixture supplies the clock, the sprite and
 * an event log that callbacks append to, so a case can check both the values and the order of
 * notifications. Curves are mostly linear, which lets expected values be worked out by hand from
 * elapsed time over duration.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSprite.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenPropertyTable.h"

using namespace lumi;
using lumi::testing::TestSprite;

namespace {

TweenVars linearTo(std::string name, double value) {
    TweenVars v;
    v.set(std::move(name), value).withEase(Ease::linear());
    return v;
}

// The test framework builds a new fixture for each test, so clock time, sprite and event log never
// carry over between cases.
struct TweenTest : ::testing::Test {
    TweenClock clock;
    std::shared_ptr<TestSprite> sprite = TestSprite::make();
    std::vector<std::string> events;

    // The callbacks capture the fixture by pointer and write to its log, so they must not run
    // after the fixture is gone. A test that needs its own callback for one of these three events
    // should set it after this call, as setting one replaces the last.
    void record(Animation& a) {
        a.setCallback(TweenEvent::Start, [this](Animation&, const ValueList&) { events.push_back("start"); });
        a.setCallback(TweenEvent::Complete, [this](Animation&, const ValueList&) { events.push_back("complete"); });
        a.setCallback(TweenEvent::ReverseComplete,
                      [this](Animation&, const ValueList&) { events.push_back("reverseComplete"); });
    }
};

TEST_F(TweenTest, moves_the_property_by_the_eased_progress) {
    clock.to(sprite, 1, linearTo("x", 100));
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(sprite->x, 25);
    clock.to(sprite, 1, TweenVars().set("y", 100));  // default curve: quadratic ease-out
    // The second tween began at 0.25 s, so the two are now at different points: x is at 0.75 of
    // its run, while y is at 0.5, where the quadratic ease-out gives 1 - 0.5 * 0.5 = 0.75.
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 75);
    EXPECT_DOUBLE_EQ(sprite->y, 100 * (1 - 0.25));
}

TEST_F(TweenTest, completion_fires_on_the_frame_of_the_last_value) {
    auto t = clock.to(sprite, 1, linearTo("x", 100));
    double seenAtCompletion = -1;
    t->setCallback(TweenEvent::Complete, [&](Animation&, const ValueList&) { seenAtCompletion = sprite->x; });
    clock.advance(0.6);
    EXPECT_EQ(seenAtCompletion, -1);
    // The clock reaches 1.2 s, past the end at 1 s. The value must stop at exactly 100, and the
    // callback must already see it there.
    clock.advance(0.6);
    EXPECT_DOUBLE_EQ(seenAtCompletion, 100);
    EXPECT_DOUBLE_EQ(sprite->x, 100);
    EXPECT_EQ(clock.size(), 0u);  // the clock lets it go
}

TEST_F(TweenTest, start_waits_for_the_delay_and_takes_the_values_at_that_moment) {
    auto t = clock.to(sprite, 1, linearTo("x", 100).withDelay(0.5));
    record(*t);
    clock.advance(0.4);
    EXPECT_TRUE(events.empty());
    sprite->x = 60;  // changed while the tween waits
    // The clock is at 0.75 s, which is 0.25 s past the delay. The start value is the 60 set during
    // the wait, so x = 60 + 40 * 0.25 = 70; reading it at creation would give 25.
    clock.advance(0.35);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    EXPECT_DOUBLE_EQ(sprite->x, 60 + 40 * 0.25);
    EXPECT_DOUBLE_EQ(t->startTime(), 0.5);
}

TEST_F(TweenTest, from_shows_its_start_at_once_and_returns_to_the_value_it_had) {
    sprite->alpha = 0.8;
    TweenVars v;
    v.set("alpha", 0).withEase(Ease::linear());
    // The given 0 is the start here and the 0.8 found on the sprite becomes the end, so alpha
    // jumps to 0 before any advance and is at 0.4 halfway.
    clock.from(sprite, 1, v);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0);
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0.4);
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0.8);
}

TEST_F(TweenTest, from_to_and_relative_values) {
    sprite->x = 10;
    TweenVars from;
    from.set("x", 50).set("scaleX", 2);
    TweenVars to;
    to.by("x", -20).withEase(Ease::linear());
    // The relative end is counted from the 10 the sprite had before the start value 50 was
    // applied, otherwise x would end at 30. scaleX has a start but no end, so it goes back to the
    // 1 it had.
    clock.fromTo(sprite, 1, from, to);
    EXPECT_DOUBLE_EQ(sprite->x, 50);
    EXPECT_DOUBLE_EQ(sprite->scaleX, 2);
    clock.advance(1);
    EXPECT_DOUBLE_EQ(sprite->x, -10);  // the current value 10, minus 20
    EXPECT_DOUBLE_EQ(sprite->scaleX, 1);
}

TEST_F(TweenTest, colours_blend_channel_by_channel) {
    sprite->tint = 0xFF0000;
    clock.to(sprite, 1, linearTo("tint", 0x0000FF));
    // Red falls from 255 to 127.5 as blue rises from 0 to 127.5. Blending the packed number as a
    // whole would instead carry bits from one channel into the next.
    clock.advance(0.5);
    EXPECT_EQ(static_cast<unsigned>(sprite->tint), 0x800080u);  // 127.5 rounds to 128
}

// One row of the timing table: the clock time to advance to in seconds, and the x expected there.
// The name becomes part of the test's name, so it may hold just letters, digits and underscores.
struct RepeatCase {
    const char* name;
    bool yoyo;
    double at;
    double x;
};

class RepeatTiming : public TweenTest, public ::testing::WithParamInterface<RepeatCase> {};

// One iteration of 1 s from 0 to 100, 2 repeats 0.5 s apart: 4 s in all, iterations starting
// at 0, 1.5 and 3.
TEST_P(RepeatTiming, follows_the_hand_computed_timeline) {
    const RepeatCase& c = GetParam();
    TweenVars v = linearTo("x", 100);
    v.repeat = 2;
    v.repeatDelay = 0.5;
    v.yoyo = c.yoyo;
    auto t = clock.to(sprite, 1, v);
    EXPECT_DOUBLE_EQ(t->totalDuration(), 4);
    // A single advance goes straight to the tested time, so the tween has to find its iteration
    // even when it skips whole ones. For example, 3.25 s lies 0.25 s into the third iteration,
    // which gives 25.
    clock.advance(c.at);
    EXPECT_NEAR(sprite->x, c.x, 1e-9);
}

// The rows at 1.25 and 2.75 fall in the gaps between iterations, 1 to 1.5 and 2.5 to 3, where the
// last value must hold. The second gap follows a backward run in yoyo mode, hence 0. The rows at 9
// lie well past the end at 4 s.
INSTANTIATE_TEST_SUITE_P(Table, RepeatTiming,
                         ::testing::Values(RepeatCase{"first_iteration", false, 0.5, 50},
                                           RepeatCase{"holds_the_end_during_the_repeat_delay", false, 1.25, 100},
                                           RepeatCase{"second_iteration_starts_again", false, 2.0, 50},
                                           RepeatCase{"third_iteration", false, 3.25, 25},
                                           RepeatCase{"ends_at_the_end", false, 9, 100},
                                           RepeatCase{"yoyo_first_iteration", true, 0.5, 50},
                                           RepeatCase{"yoyo_second_runs_back", true, 2.0, 50},
                                           RepeatCase{"yoyo_holds_the_start_after_running_back", true, 2.75, 0},
                                           RepeatCase{"yoyo_third_runs_forward", true, 3.25, 25},
                                           RepeatCase{"yoyo_odd_repeats_end_forward", true, 9, 100}),
                         [](const ::testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, completion_comes_once_after_every_repeat) {
    TweenVars v = linearTo("x", 100);
    v.repeat = 1;
    v.yoyo = true;
    auto t = clock.to(sprite, 1, v);
    record(*t);
    // Two iterations of 1 s end on the eighth step; the remaining two steps show that completion
    // isn't reported again.
    for (int i = 0; i < 10; ++i) clock.advance(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_DOUBLE_EQ(sprite->x, 0);  // a yoyo with one repeat ends where it began
}

TEST_F(TweenTest, basic_kind_ignores_repetition) {
    TweenVars v = linearTo("x", 100);
    v.repeat = 3;
    v.yoyo = true;
    // With this switched off the three repeats count for nothing: the total stays at 1 s instead
    // of 4 s.
    v.extended = false;
    auto t = clock.to(sprite, 1, v);
    EXPECT_DOUBLE_EQ(t->totalDuration(), 1);
    EXPECT_FALSE(t->extended());
}

TEST_F(TweenTest, seek_renders_at_once_and_suppresses_callbacks_unless_asked) {
    auto t = clock.to(sprite, 2, linearTo("x", 100));
    record(*t);
    // A quarter of the 2 s run gives 25 without any advance, and the skipped start notification is
    // not made up for later.
    t->seek(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 25);
    EXPECT_TRUE(events.empty());
    clock.advance(0.5);  // goes on from the sought position
    EXPECT_DOUBLE_EQ(sprite->x, 50);
    // The start was passed silently by the first seek, so it does not fire later.
    t->seek(2, false);
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenTest, jump_to_end_with_and_without_callbacks) {
    for (bool suppress : {true, false}) {
        events.clear();
        auto t = clock.to(sprite, 1, linearTo("x", 100));
        record(*t);
        clock.advance(0.25);
        // Drops the start event logged by the advance, so that the comparison below sees what the
        // jump alone reports.
        events.clear();
        t->jumpToEnd(suppress);
        EXPECT_DOUBLE_EQ(sprite->x, 100);
        const std::vector<std::string> expected = suppress ? std::vector<std::string>{} : std::vector<std::string>{"complete"};
        EXPECT_EQ(events, expected);
        clock.advance(0.25);
        EXPECT_EQ(clock.size(), 0u);
        // Puts the sprite back so the second pass has a distance to cover; left at 100, its value
        // check would hold even if the jump did nothing.
        sprite->x = 0;
    }
}

TEST_F(TweenTest, jump_to_end_of_an_endless_tween_ends_its_current_iteration) {
    TweenVars v = linearTo("x", 100);
    v.repeat = -1;
    auto t = clock.to(sprite, 1, v);
    record(*t);
    // Without an end of its own, the tween is taken to the end of the iteration in progress: at
    // 2.5 s that is the third, halfway through, so x goes from 50 to 100.
    clock.advance(2.5);
    t->jumpToEnd(false);
    EXPECT_DOUBLE_EQ(sprite->x, 100);
    EXPECT_EQ(events.back(), "complete");
}

TEST_F(TweenTest, completion_parameters_replaced_while_running_are_the_ones_passed) {
    ValueList got;
    auto t = clock.to(sprite, 1, linearTo("x", 100));
    t->setCallback(TweenEvent::Complete, [&](Animation&, const ValueList& p) { got = p; }, {Value("old")});
    clock.advance(0.5);
    EXPECT_EQ(t->callback(TweenEvent::Complete).params[0].asString(), "old");
    // Replaces just the parameters; the function set earlier stays, since it is the one that fills
    // the list checked below.
    t->setCallbackParams(TweenEvent::Complete, {Value("new"), Value(2)});
    clock.advance(0.5);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].asString(), "new");
}

TEST_F(TweenTest, completion_function_replaced_while_running_is_the_one_called) {
    std::vector<std::string> calls;
    auto t = clock.to(sprite, 1, linearTo("x", 100));
    t->setCallback(TweenEvent::Complete, [&](Animation&, const ValueList&) { calls.push_back("own"); });
    clock.advance(0.5);
    // The wrapper needs its own copy of the old callback, captured by value, because the next call
    // replaces the one held by the tween.
    TweenCallback own = t->callback(TweenEvent::Complete);
    // Serves by its address alone, to recognise the wrapper later; being static, it keeps that
    // address valid after the test body ends.
    static const int wrapperTag = 0;
    t->setCallback(TweenEvent::Complete, TweenCallback{[&, own](Animation& self, const ValueList& p) {
                                                           calls.push_back("wrapper");
                                                           own.function(self, p);
                                                       },
                                                       own.params, &wrapperTag});
    EXPECT_EQ(t->callback(TweenEvent::Complete).tag, &wrapperTag);
    clock.advance(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"wrapper", "own"}));
}

TEST_F(TweenTest, the_self_placeholder_stands_for_the_tween) {
    Animation* received = nullptr;
    auto t = clock.to(sprite, 0.5, linearTo("x", 1));
    t->setCallback(TweenEvent::Complete,
                   [&](Animation& self, const ValueList& p) {
                       // The parameter list still holds the placeholder when the callback runs.
                       // The callback recognises it and takes the tween from its first argument.
                       if (TweenCallback::isSelf(p.at(0))) received = &self;
                   },
                   {Value(std::string(TweenCallback::kSelf))});
    clock.advance(1);
    EXPECT_EQ(received, t.get());
}

TEST_F(TweenTest, pause_holds_the_position_and_resume_goes_on_from_it) {
    auto t = clock.to(sprite, 1, linearTo("x", 100));
    clock.advance(0.25);
    t->pause();
    EXPECT_FALSE(t->isActive());
    // Five seconds pass during the pause, more than the whole run. They must not count: after
    // resuming, 0.25 s more gives 50, not the end value.
    clock.advance(5);
    EXPECT_DOUBLE_EQ(sprite->x, 25);
    t->resume();
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(sprite->x, 50);
}

TEST_F(TweenTest, made_paused_keeps_its_delay_for_when_it_is_resumed) {
    TweenVars v = linearTo("x", 100).withDelay(0.5);
    v.paused = true;
    auto t = clock.to(sprite, 1, v);
    clock.advance(3);
    EXPECT_DOUBLE_EQ(sprite->x, 0);
    t->play();
    // The 3 s spent paused use up none of the delay. From the moment of play, 0.5 s goes to the
    // delay and 0.25 s to the movement, so x is 25.
    clock.advance(0.75);
    EXPECT_DOUBLE_EQ(sprite->x, 25);
}

TEST_F(TweenTest, reverse_runs_back_to_the_start_and_reports_it) {
    auto t = clock.to(sprite, 1, linearTo("x", 100));
    record(*t);
    clock.advance(0.5);
    t->reverse();
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(sprite->x, 25);
    // Only 0.25 s is left on the way back, so this step overshoots the beginning. The value must
    // stop at 0, and the event is the reverse one rather than the normal completion.
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "reverseComplete"}));
    EXPECT_EQ(clock.size(), 0u);
    t->play();  // played again, it returns to the clock
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 50);
}

TEST_F(TweenTest, time_scale_and_total_duration) {
    auto t = clock.to(sprite, 1, linearTo("x", 100));
    t->setTimeScale(2);
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(sprite->x, 50);
    // The position must stay at 50 when the speed changes: 1 s stretched over 3 s means a scale of
    // 1/3, so the next 0.75 s adds 0.25 of the run and gives 75.
    t->setTotalDuration(3);  // the remaining 0.5 of its time now takes 1.5 s
    EXPECT_DOUBLE_EQ(t->timeScale(), 1.0 / 3);
    clock.advance(0.75);
    EXPECT_DOUBLE_EQ(sprite->x, 75);
}

TEST_F(TweenTest, restart_with_and_without_the_delay) {
    auto t = clock.to(sprite, 1, linearTo("x", 100).withDelay(1));
    record(*t);
    clock.advance(3);
    events.clear();
    // Restarting brings the finished tween back to its clock and shows the start value at once.
    // The delay is skipped, so 0.5 s later x is already 50.
    t->restart();
    EXPECT_DOUBLE_EQ(sprite->x, 0);
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 50);
    // With true the 1 s delay counts again: after 0.5 s x still rests at 0, and after 1.5 s it is
    // halfway. Each of the two restarts reports a start of its own.
    t->restart(true);
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 0);
    clock.advance(1);
    EXPECT_DOUBLE_EQ(sprite->x, 50);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "start"}));
}

TEST_F(TweenTest, is_active_only_while_the_clock_is_within_it) {
    auto t = clock.to(sprite, 1, linearTo("x", 100).withDelay(0.5));
    EXPECT_FALSE(t->isActive());
    clock.advance(0.6);
    EXPECT_TRUE(t->isActive());
    // The clock is now at 1.6 s, beyond the end at 1.5 s, which is the delay plus the duration.
    clock.advance(1);
    EXPECT_FALSE(t->isActive());
    auto now = clock.to(sprite, 1, linearTo("x", 1));
    EXPECT_TRUE(now->isActive());  // starts at the clock's present
}

TEST_F(TweenTest, a_target_that_is_gone_ends_its_tween_without_touching_it) {
    auto t = clock.to(sprite, 1, linearTo("x", 100));
    bool completed = false;
    t->setCallback(TweenEvent::Complete, [&](Animation&, const ValueList&) { completed = true; });
    clock.advance(0.5);
    // Letting go of the fixture's reference must be enough to end the tween, so the tween can't be
    // what keeps its target alive. It ends as killed on the next advance, without a completion.
    sprite.reset();
    clock.advance(0.25);
    EXPECT_TRUE(t->killed());
    EXPECT_EQ(clock.size(), 0u);
    clock.advance(1);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, killing_the_tweens_of_a_target_leaves_the_others) {
    auto other = TestSprite::make();
    auto both = clock.to(std::vector<TweenTarget>{sprite, other}, 1, linearTo("x", 100));
    auto mine = clock.to(sprite, 1, linearTo("y", 100));
    auto theirs = clock.to(other, 1, linearTo("y", 100));
    EXPECT_TRUE(clock.isTweening(sprite.get()));
    // The tween with two targets loses this one but goes on for the other, so it must not be
    // marked as killed. A tween is killed when no target remains.
    clock.killTweensOf(sprite.get());
    EXPECT_TRUE(mine->killed());
    EXPECT_FALSE(both->killed());
    EXPECT_FALSE(theirs->killed());
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 0);
    EXPECT_DOUBLE_EQ(other->x, 50);
    EXPECT_FALSE(clock.isTweening(sprite.get()));
    EXPECT_TRUE(clock.tweensOf(sprite.get()).empty());
}

// An object that knows nothing of tweens, moved through a property table of its class.
struct Counter {
    double value = 0;
    // The table is built on the first call and lives until the program ends, so the reference
    // handed to a target doesn't dangle. Its one entry pairs a name with a getter and a setter.
    static const TweenPropertyTable<Counter>& table() {
        static const TweenPropertyTable<Counter> t{
            {"value", [](const Counter& c) { return c.value; }, [](Counter& c, double v) { c.value = v; }}};
        return t;
    }
};

TEST_F(TweenTest, any_object_can_be_moved_through_a_property_table) {
    auto counter = std::make_shared<Counter>();
    auto t = clock.to(TweenTarget(counter, Counter::table()), 2, linearTo("value", 1000));
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(counter->value, 250);
    EXPECT_TRUE(t->hasTarget(counter.get()));
    clock.killTweensOf(counter.get());
    EXPECT_TRUE(t->killed());
    auto again = clock.to(TweenTarget(counter, Counter::table()), 1, linearTo("value", 0));
    // The lifetime rule for sprites holds for table targets too: once the last reference is gone,
    // the next advance must kill the tween rather than call the setter.
    counter.reset();
    clock.advance(0.5);
    EXPECT_TRUE(again->killed());
}

TEST_F(TweenTest, a_target_is_found_through_any_pointer_to_it) {
    struct Named {
        virtual ~Named() = default;
        std::string name = "chip";
    };
    // With two bases, the Named and Tweenable parts normally sit at different addresses inside one
    // Chip. Comparing raw pointers would therefore miss the tween through one of them; the lookup
    // has to identify the whole object.
    struct Chip : Named, TestSprite {};
    auto chip = std::make_shared<Chip>();
    clock.to(chip, 1, linearTo("x", 100));
    const Named* asNamed = chip.get();
    const Tweenable* asTweenable = chip.get();
    EXPECT_EQ(clock.tweensOf(asNamed).size(), 1u);
    EXPECT_EQ(clock.tweensOf(asTweenable).size(), 1u);
    clock.killTweensOf(asNamed);
    EXPECT_TRUE(clock.tweensOf(chip.get()).empty());
}

TEST_F(TweenTest, a_failing_callback_is_reported_and_the_clock_goes_on) {
    std::vector<std::string> reported;
    // The hook outlives this test unless it is removed, and it refers to a local list. It is
    // therefore cleared right after the advance that uses it.
    UncaughtErrors::setHook([&](const UncaughtError& e) { reported.push_back(e.message); });
    auto t = clock.to(sprite, 0.5, linearTo("x", 100));
    t->setCallback(TweenEvent::Complete, [](Animation&, const ValueList&) { throw std::runtime_error("callback broke"); });
    auto after = clock.to(sprite, 2, linearTo("y", 100));
    // One advance covers both tweens: the first ends at 0.5 s and its callback throws, yet the
    // second must still reach half of its 2 s, so y is 50.
    clock.advance(1);
    UncaughtErrors::setHook(nullptr);
    EXPECT_EQ(reported, (std::vector<std::string>{"callback broke"}));
    EXPECT_DOUBLE_EQ(sprite->y, 50);
}

TEST_F(TweenTest, a_tween_made_in_a_callback_starts_with_the_next_advance) {
    std::shared_ptr<Tween> second;
    auto first = clock.to(sprite, 0.5, linearTo("x", 100));
    first->setCallback(TweenEvent::Complete,
                       [&](Animation&, const ValueList&) { second = clock.to(sprite, 1, linearTo("y", 100)); });
    // The first tween ends at 0.5 s, but the new one is placed at 0.75 s, the time the advance
    // leads to. The 0.25 s of overshoot must not move y.
    clock.advance(0.75);
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(sprite->y, 0);
    EXPECT_DOUBLE_EQ(second->startTime(), 0.75);
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->y, 50);
}

TEST_F(TweenTest, a_callback_killing_its_own_tween_stops_it_there) {
    auto t = clock.to(sprite, 1, linearTo("x", 100));
    int updates = 0;
    // The update comes after the value is written, so x is already 25 when the tween kills itself,
    // and the second advance must change neither x nor the count.
    t->setCallback(TweenEvent::Update, [&](Animation& self, const ValueList&) {
        ++updates;
        self.kill();
    });
    clock.advance(0.25);
    clock.advance(0.25);
    EXPECT_EQ(updates, 1);
    EXPECT_DOUBLE_EQ(sprite->x, 25);
}

TEST_F(TweenTest, a_zero_length_tween_sets_its_values_and_completes_at_once) {
    TweenVars v = linearTo("x", 7);
    int completions = 0;
    // The callback goes in with the settings because completion happens inside the call that makes
    // the tween; setting it on the returned tween would be too late.
    v.on(TweenEvent::Complete, [&](Animation&, const ValueList&) { ++completions; });
    auto t = clock.to(sprite, 0, v);
    EXPECT_DOUBLE_EQ(sprite->x, 7);
    EXPECT_EQ(completions, 1);
    clock.advance(0.125);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(clock.size(), 0u);
    // A delay takes away the immediate effect: x keeps 7 until the clock has moved on by 0.25 s.
    auto delayed = clock.to(sprite, 0, linearTo("x", 9).withDelay(0.25));
    EXPECT_DOUBLE_EQ(sprite->x, 7);
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(sprite->x, 9);
}

TEST_F(TweenTest, jump_to_end_completes_a_zero_length_tween) {
    int calls = 0;
    auto call = clock.delayedCall(1, [&](Animation&, const ValueList&) { ++calls; });
    // The clock is still at 0, so the call fires from the jump itself, 1 s ahead of its time.
    call->jumpToEnd(false);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, a_delayed_call_runs_on_the_advance_that_reaches_its_time) {
    int calls = 0;
    clock.delayedCall(0, [&](Animation&, const ValueList&) { ++calls; });
    EXPECT_EQ(calls, 0);  // never inside the code that made it
    clock.advance(0.125);
    EXPECT_EQ(calls, 1);
    // Made at 0.125 s and due at 1.125 s: the next advance reaches 1.0 and must not fire it, the
    // one after lands exactly on it and adds 10. The steps are binary fractions, so the sums are
    // exact and a comparison for equality is reliable.
    clock.delayedCall(1, [&](Animation&, const ValueList& p) { calls += static_cast<int>(*p.at(0).asInteger()); },
                      {Value(10)});
    clock.advance(0.875);
    EXPECT_EQ(calls, 1);
    clock.advance(0.125);  // exactly at its time
    EXPECT_EQ(calls, 11);
}

TEST_F(TweenTest, a_property_the_target_lacks_is_left_out) {
    // The unknown name comes first, which shows that it doesn't stop the properties after it from
    // being set up.
    TweenVars v = linearTo("volume", 1);
    v.set("x", 10);
    clock.to(sprite, 1, v);
    clock.advance(1);
    EXPECT_DOUBLE_EQ(sprite->x, 10);
}

TEST_F(TweenTest, a_killed_tween_revives_for_a_restart_unless_its_owner_or_targets_are_gone) {
    auto t = clock.to(sprite, 1, linearTo("x", 100));
    clock.advance(0.5);
    t->kill();
    // Restarting alone must not undo a kill; the tween has to be revived first.
    t->restart();
    EXPECT_EQ(clock.size(), 0u) << "a killed tween stays off its clock";
    EXPECT_TRUE(t->revive());
    t->restart();
    // The revived tween still runs from its original start of 0, giving 25. Had it read x anew at
    // the 50 where it was killed, the result would be 62.5.
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(sprite->x, 25);

    auto owner = std::make_shared<int>(0);
    TweenVars ownedVars = linearTo("y", 100);
    // The settings keep no owning reference: resetting the local pointer below is enough to make
    // the owner count as gone, even though these settings still exist.
    ownedVars.owner = owner;
    auto owned = clock.to(sprite, 1, ownedVars);
    owned->kill();
    owner.reset();
    EXPECT_FALSE(owned->revive()) << "its owner is gone";
    t->kill();
    sprite.reset();
    EXPECT_FALSE(t->revive()) << "nothing left to move";
    EXPECT_TRUE(clock.to(TestSprite::make(), 1, linearTo("x", 1))->revive()) << "never killed";
}

}  // namespace
