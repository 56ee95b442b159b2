/*
 * Tests how a Timeline places its children in time and runs them. The fixture's clock drives
 * timelines made with clock.timeline; those made with Timeline::make stay off the clock until
 * added to something, and are checked through start times, durations or seek. Children are mostly
 * linear tweens of one sprite's x towards 100 and calls that note a name, so x and the calls list
 * show which moment was rendered. Later tests change the structure while it runs: clearing,
 * killing or adding from a callback, and freeing an owner or a whole timeline.
 */
#include "platform/tween/Timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSprite.h"
#include "platform/error/Error.h"
#include "platform/tween/TweenClock.h"

using namespace lumi;
using lumi::testing::TestSprite;

namespace {

// Linear, so the value is proportional to the time inside the tween.
TweenVars linearTo(std::string name, double value, double delay = 0) {
    TweenVars v;
    v.set(std::move(name), value).withEase(Ease::linear()).withDelay(delay);
    return v;
}

struct TimelineTest : ::testing::Test {
    TweenClock clock;
    std::shared_ptr<TestSprite> sprite = TestSprite::make();
    std::vector<std::string> calls;

    TweenCallback::Function note(std::string what) {
        return [this, what](Animation&, const ValueList&) { calls.push_back(what); };
    }
    // Made without the clock, so the test decides which timeline it goes on.
    std::shared_ptr<Tween> tween(double duration, double delay = 0) {
        return Tween::to(sprite, duration, linearTo("x", 100, delay));
    }
};

TEST_F(TimelineTest, children_added_at_the_end_follow_one_another) {
    auto tl = clock.timeline();
    auto a = tl->to(sprite, 1, linearTo("x", 100));
    auto b = tl->to(sprite, 0.5, linearTo("x", 0));
    EXPECT_DOUBLE_EQ(a->startTime(), 0);
    EXPECT_DOUBLE_EQ(b->startTime(), 1);
    EXPECT_DOUBLE_EQ(tl->duration(), 1.5);
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 50);
    // b is now 0.25 s into its 0.5 s, halfway back from 100 to 0.
    clock.advance(0.75);
    EXPECT_DOUBLE_EQ(sprite->x, 50);  // b took its start value, 100, when it started
}

// expectedStart is the chosen position plus the child's own delay of 0.25. For "-=1" that is 2 - 1
// + 0.25 = 1.25, and for "spin+=1" it is 0.5 + 1 + 0.25 = 1.75.
struct PlacementCase {
    const char* name;
    std::function<void(Timeline&, const std::shared_ptr<Animation>&)> place;
    double expectedStart;
};

class Placement : public TimelineTest, public ::testing::WithParamInterface<PlacementCase> {};

// The timeline holds a 2 s tween at 0 and the label "spin" at 0.5 before each row places a
// 1 s tween with a delay of 0.25.
TEST_P(Placement, puts_the_child_at_the_hand_computed_time) {
    auto tl = Timeline::make();
    tl->add(tween(2));
    tl->addLabel("spin", 0.5);
    auto child = tween(1, 0.25);
    GetParam().place(*tl, child);
    EXPECT_DOUBLE_EQ(child->startTime(), GetParam().expectedStart);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Placement,
    ::testing::Values(
        PlacementCase{"at_the_end", [](Timeline& t, auto c) { t.add(c); }, 2.25},
        PlacementCase{"plus_after_the_end", [](Timeline& t, auto c) { t.add(c, *TimelinePosition::parse("+=0.5")); }, 2.75},
        PlacementCase{"minus_overlaps_the_end", [](Timeline& t, auto c) { t.add(c, *TimelinePosition::parse("-=1")); }, 1.25},
        PlacementCase{"absolute", [](Timeline& t, auto c) { t.add(c, 3.0); }, 3.25},
        PlacementCase{"at_a_label", [](Timeline& t, auto c) { t.add(c, *TimelinePosition::parse("spin")); }, 0.75},
        PlacementCase{"after_a_label", [](Timeline& t, auto c) { t.add(c, *TimelinePosition::parse("spin+=1")); }, 1.75},
        PlacementCase{"unknown_label_is_made_at_the_end",
                      [](Timeline& t, auto c) {
                          // The new label takes the end as it was before the child came in, 2.0,
                          // without the child's delay.
                          t.add(c, TimelinePosition::label("later"));
                          EXPECT_EQ(t.labelTime("later").value_or(-1), 2.0);
                      },
                      2.25},
        PlacementCase{"negative_time_is_the_start", [](Timeline& t, auto c) { t.add(c, -5.0); }, 0.25}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

struct AlignCase {
    const char* name;
    Timeline::Align align;
    double stagger;
    std::vector<double> starts;
};

class Alignment : public TimelineTest, public ::testing::WithParamInterface<AlignCase> {};

// Three tweens of 1 s, 0.5 s and 1 s with delays 0, 0.2 and 0.1, inserted at 1.
TEST_P(Alignment, starts_each_child_at_the_hand_computed_time) {
    auto tl = Timeline::make();
    std::vector<std::shared_ptr<Animation>> items{tween(1, 0), tween(0.5, 0.2), tween(1, 0.1)};
    tl->add(items, 1.0, GetParam().align, GetParam().stagger);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Sums such as 1 + 0.1 + 0.2 are not exact in binary, hence the tolerance.
        EXPECT_NEAR(items[i]->startTime(), GetParam().starts[i], 1e-12) << "item " << i;
    }
}

// Normal adds the item's delay and its multiple of the stagger to 1: the third staggered item gets
// 1 + 0.2 + 0.1 = 1.3. Sequence counts from the end of the item before: 2 + 0.2 = 2.2, which ends
// at 2.7, then 2.7 + 0.1 = 2.8. Start cancels the delays, so the items begin together unless
// staggered.
INSTANTIATE_TEST_SUITE_P(Table, Alignment,
                         ::testing::Values(AlignCase{"normal", Timeline::Align::Normal, 0, {1, 1.2, 1.1}},
                                           AlignCase{"normal_staggered", Timeline::Align::Normal, 0.1, {1, 1.3, 1.3}},
                                           AlignCase{"sequence", Timeline::Align::Sequence, 0, {1, 2.2, 2.8}},
                                           AlignCase{"sequence_staggered", Timeline::Align::Sequence, 0.1, {1, 2.3, 3.0}},
                                           AlignCase{"start", Timeline::Align::Start, 0, {1, 1, 1}},
                                           AlignCase{"start_staggered", Timeline::Align::Start, 0.1, {1, 1.1, 1.2}}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST_F(TimelineTest, nested_timelines_run_their_children_at_their_own_times) {
    // outer: a 1 s tween, then inner at 1 with delay 0.5; inner: calls at 0 and 0.25 of its time.
    AnimationVars innerVars;
    innerVars.delay = 0.5;
    auto inner = Timeline::make(innerVars);
    inner->addCall(note("inner 0"));
    inner->addCall(note("inner 0.25"), {}, 0.25);
    // A pause is a child with a length, here from 0.25 to 0.75, so it stretches inner past its
    // last call.
    inner->addPause(0.5);
    auto outer = clock.timeline();
    outer->add(tween(1));
    outer->add(inner);
    outer->addCall(note("outer end"));
    EXPECT_DOUBLE_EQ(inner->startTime(), 1.5);
    EXPECT_DOUBLE_EQ(inner->duration(), 0.75);
    EXPECT_DOUBLE_EQ(outer->duration(), 2.25);
    clock.advance(1.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner 0"}));
    clock.advance(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner 0", "inner 0.25"}));
    clock.advance(0.5);
    EXPECT_EQ(calls.back(), "outer end");
    // Six is outer's three children plus the three inside inner; the last form below returns just
    // inner.
    EXPECT_EQ(outer->children(true).size(), 6u);
    EXPECT_EQ(outer->children(false).size(), 3u);
    EXPECT_EQ(outer->children(true, false, true).size(), 1u);
}

TEST_F(TimelineTest, calls_fire_in_order_and_again_when_played_backwards) {
    auto tl = clock.timeline();
    tl->addCall(note("a"), {}, 0.5);
    tl->addCall(note("b"), {}, 1.0);
    // Fills the time from 1.0 to 1.5, so the timeline is still running at 1.25. Going back 1 s
    // from there passes b at 1.0, then a at 0.5.
    tl->addPause(0.5, 1.0);
    clock.advance(1.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    tl->reverse();
    clock.advance(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b", "a"}));
}

TEST_F(TimelineTest, a_repeat_replays_the_children_and_their_calls) {
    AnimationVars vars;
    vars.repeat = 2;
    auto tl = clock.timeline(vars);
    tl->addCall(note("start"));
    tl->to(sprite, 1, linearTo("x", 100));
    EXPECT_DOUBLE_EQ(tl->totalDuration(), 3);
    clock.advance(0.5);
    clock.advance(1.0);  // into the second iteration
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "start"}));
    EXPECT_DOUBLE_EQ(sprite->x, 50);
    // One step from 1.5 past the end at 3 still has to run the call that opens the third round.
    clock.advance(2);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_DOUBLE_EQ(sprite->x, 100);
}

TEST_F(TimelineTest, a_yoyo_timeline_plays_its_children_backwards) {
    AnimationVars vars;
    vars.repeat = 1;
    vars.yoyo = true;
    auto tl = clock.timeline(vars);
    tl->to(sprite, 1, linearTo("x", 100));
    // The second round runs backwards: 0.25 s into it x is back from 100 to 75.
    clock.advance(1.25);
    EXPECT_DOUBLE_EQ(sprite->x, 75);
    clock.advance(1);
    EXPECT_DOUBLE_EQ(sprite->x, 0);
}

TEST_F(TimelineTest, jump_to_end_completes_every_child) {
    for (bool suppress : {false, true}) {
        calls.clear();
        auto tl = clock.timeline();
        auto t = tl->to(sprite, 1, linearTo("x", 100));
        t->setCallback(TweenEvent::Complete, note("tween"));
        tl->addCall(note("call"));
        tl->setCallback(TweenEvent::Complete, note("timeline"));
        clock.advance(0.25);
        tl->jumpToEnd(suppress);
        EXPECT_DOUBLE_EQ(sprite->x, 100);
        const std::vector<std::string> expected =
            suppress ? std::vector<std::string>{} : std::vector<std::string>{"tween", "call", "timeline"};
        EXPECT_EQ(calls, expected);
        // Gives the second round a distance to cover; with x left at 100 its check would prove
        // nothing.
        sprite->x = 0;
    }
}

TEST_F(TimelineTest, seek_to_a_time_places_every_child) {
    auto tl = clock.timeline();
    auto a = tl->to(sprite, 1, linearTo("x", 100));
    auto other = TestSprite::make();
    tl->to(other, 1, linearTo("y", 10), 2.0);
    tl->seek(2.5);
    EXPECT_DOUBLE_EQ(sprite->x, 100);
    EXPECT_DOUBLE_EQ(other->y, 5);
    // Going back must also undo: other is now before its start at 2 and returns to 0.
    tl->seek(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 50);
    EXPECT_DOUBLE_EQ(other->y, 0);
}

TEST_F(TimelineTest, restart_replays_a_call_at_its_start) {
    auto tl = clock.timeline();
    tl->addCall(note("call"));
    // Without this the timeline would have no length and be over with its first call.
    tl->addPause(1);
    clock.advance(0.5);
    tl->restart();
    clock.advance(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"call", "call"}));
}

TEST_F(TimelineTest, delayed_call_inside_a_timeline) {
    auto tl = clock.timeline();
    tl->addPause(1);
    // The delay counts from the current end at 1, so the call lands at 1.5.
    auto call = tl->delayedCall(0.5, note("late"));
    EXPECT_DOUBLE_EQ(call->startTime(), 1.5);
    clock.advance(1.25);
    EXPECT_TRUE(calls.empty());
    clock.advance(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(TimelineTest, time_scale_shortens_it_on_its_parent) {
    auto tl = clock.timeline();
    tl->to(sprite, 2, linearTo("x", 100));
    tl->setTimeScale(4);
    // At four times the speed, 0.25 s covers 1 s of the 2 s tween.
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(sprite->x, 50);
    tl->setTotalDuration(1.5);  // its 1 s left now takes 0.75 s
    EXPECT_DOUBLE_EQ(tl->timeScale(), 4.0 / 3);
    clock.advance(0.375);
    EXPECT_NEAR(sprite->x, 75, 1e-9);
}

TEST_F(TimelineTest, clearing_from_a_childs_callback_stops_the_rest) {
    auto tl = clock.timeline();
    tl->addCall([&](Animation&, const ValueList&) {
        calls.push_back("first");
        // Empties the list of children while the timeline is going through it; second, due at the
        // same time, must not run.
        tl->clear();
    });
    tl->addCall(note("second"), {}, 0);
    clock.advance(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(tl->numChildren(), 0u);
}

TEST_F(TimelineTest, killing_the_timeline_from_a_child_ends_it) {
    auto tl = clock.timeline();
    // Goes through parent() because tl is already empty when the clock runs this.
    tl->addCall([](Animation& self, const ValueList&) { self.parent()->kill(); });
    tl->addCall(note("never"), {}, 0.25);
    tl.reset();  // only the clock holds it now
    clock.advance(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(TimelineTest, a_child_added_during_a_render_waits_for_the_next) {
    auto tl = clock.timeline();
    // The new call sits at 0, which the 0.5 s step has already passed, yet it is held back until
    // the next advance.
    tl->addCall([&](Animation&, const ValueList&) { tl->addCall(note("added"), {}, 0); });
    tl->addPause(2);
    clock.advance(0.5);
    EXPECT_TRUE(calls.empty());
    clock.advance(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(TimelineTest, auto_removal_drops_finished_children_but_keeps_the_length) {
    AnimationVars vars;
    vars.autoRemoveChildren = true;
    auto tl = clock.timeline(vars);
    tl->to(sprite, 1, linearTo("x", 100));
    tl->addPause(1);
    clock.advance(1.5);
    // The finished tween is gone and the pause from 1 to 2 remains, still at its place, so the
    // length is unchanged.
    EXPECT_EQ(tl->numChildren(), 1u);
    EXPECT_DOUBLE_EQ(tl->duration(), 2);
}

TEST_F(TimelineTest, placing_itself_or_a_killed_animation_is_refused) {
    auto outer = Timeline::make();
    auto inner = Timeline::make();
    outer->add(inner);
    EXPECT_THROW(outer->add(outer), Error);
    // Indirect: inner is already in outer, so this would close a loop of parents.
    EXPECT_THROW(inner->add(outer), Error);
    auto dead = tween(1);
    dead->kill();
    EXPECT_THROW(outer->add(dead), Error);
}

TEST_F(TimelineTest, moving_a_child_takes_it_off_its_old_timeline) {
    auto a = Timeline::make();
    auto b = Timeline::make();
    auto t = tween(1);
    a->add(t);
    // add moves t by itself; no remove from a comes first. Its 1 s from 2.0 gives b a length of 3.
    b->add(t, 2.0);
    EXPECT_EQ(a->numChildren(), 0u);
    EXPECT_EQ(t->parent(), b.get());
    EXPECT_DOUBLE_EQ(b->duration(), 3);
    EXPECT_TRUE(b->remove(*t));
    EXPECT_EQ(t->parent(), nullptr);
}

TEST_F(TimelineTest, a_child_whose_start_moves_changes_the_length_and_order) {
    auto tl = Timeline::make();
    auto a = tween(1);
    auto b = tween(1);
    tl->add(a, 0.0);
    tl->add(b, 1.0);
    EXPECT_DOUBLE_EQ(tl->duration(), 2);
    // The delay is added to the place at 0, so a now ends at 3 and the timeline grows with it.
    a->setDelay(2);  // now starts at 2, after b
    EXPECT_DOUBLE_EQ(tl->duration(), 3);
    tl->seek(2.5);
    // b (1..2) finished at 100, then a (2..3) took over from there: later children win.
    EXPECT_DOUBLE_EQ(sprite->x, 100);
    // Back before a's start, b is what counts: halfway through 1..2.
    tl->seek(1.5);
    EXPECT_DOUBLE_EQ(sprite->x, 50);
}

TEST_F(TimelineTest, an_owned_timeline_ends_with_its_owner_and_runs_no_call_afterwards) {
    struct Screen {
        std::vector<std::string> log;
    };
    auto screen = std::make_shared<Screen>();
    AnimationVars vars;
    vars.owner = screen;
    auto tl = clock.timeline(vars);
    std::weak_ptr<Screen> weak = screen;
    // Holds the screen weakly, as a shared pointer here would keep it alive. lock() gives null
    // once the screen is gone, so the timeline must be stopped before this call comes due.
    tl->addCall([weak](Animation&, const ValueList&) { weak.lock()->log.push_back("late"); }, {}, 1.0);
    tl->to(sprite, 2, linearTo("x", 100), 0.0);
    clock.advance(0.5);
    screen.reset();  // the screen is removed mid-animation with a call pending
    clock.advance(1);
    EXPECT_TRUE(tl->killed());
    EXPECT_DOUBLE_EQ(sprite->x, 25);
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(TimelineTest, a_child_outliving_its_timeline_is_left_unplaced) {
    auto t = tween(1);
    {
        auto tl = Timeline::make();
        tl->add(t);
    }
    // t must not keep a pointer to the timeline that was freed with the block.
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_FALSE(t->isActive());
}

}  // namespace
