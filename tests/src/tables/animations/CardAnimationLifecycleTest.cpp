// What every card animation shares: settings, the scheduler, and the five steps.
#include <gtest/gtest.h>

#include "core/record/ClassRegistry.h"
#include "controls/util/ControlsClasses.h"
#include "platform/tween/Timeline.h"
#include "tables/animations/BasicCardDealAnimation.h"
#include "tables/animations/BasicCardFanAnimation.h"
#include "tables/animations/BasicDealerCheckCardAnimation.h"
#include "tables/animations/BasicDiscardAnimation.h"
#include "tables/animations/DealerSpatulaCardFlipAnimation.h"
#include "tables/animations/PlayerCardFlipAnimation.h"
#include "tables/animations/SpinCardDealAnimation.h"
#include "tables/util/TablesCardClasses.h"
#include "src/tables/support/TimedChecks.h"

namespace lumi {
namespace {

using testing::CardBed;

// Settings for a deal that ends at x 120, y 300 with no rotation. Most tests start the card at
// 400, 100, so x falls and y rises along the way. The completion is recorded in bed.completions.
Value deal(CardBed& bed, const std::shared_ptr<BlackjackCard>& card, double d = 0.3) {
    return CardBed::settings({{"card", Value(card)},
                              {"duration", Value(d)},
                              {"x", Value(120)},
                              {"y", Value(300)},
                              {"startRotation", Value(-0.5)},
                              {"endRotation", Value(0)},
                              {"onComplete", bed.completion()}});
}

TEST(CardAnimationLifecycleTest, complete_ends_every_timeline_without_its_callbacks_unless_asked) {
    CardBed bed;
    auto card = bed.card(400, 100);
    BasicCardDealAnimation quiet(deal(bed, card), bed.scheduler);
    quiet.play();
    bed.at(0.2);
    // The default suppresses callbacks: position and scale jump to their end values, but the card
    // is not turned and onComplete does not run.
    quiet.complete();
    EXPECT_EQ(card->x(), 120);
    EXPECT_EQ(card->y(), 300);
    EXPECT_EQ(card->scaleX(), 1);
    EXPECT_FALSE(card->isFaceUp()) << "the turn's callback is skipped";
    EXPECT_TRUE(bed.completions.empty());
    for (const auto& t : quiet.timelines()) EXPECT_TRUE(t->killed());
    // Lets time pass beyond the deal's end, so a timeline that was still alive would give itself
    // away by a completion.
    bed.at(2);
    EXPECT_TRUE(bed.completions.empty());

    auto other = bed.card(400, 100);
    BasicCardDealAnimation loud(deal(bed, other), bed.scheduler);
    loud.play();
    // Passing false lets the callbacks run, so the card turns face up and the completion arrives
    // within this call.
    loud.complete(false);
    EXPECT_TRUE(other->isFaceUp());
    EXPECT_EQ(bed.completions.size(), 1u);
    bed.at(4);
    EXPECT_EQ(bed.completions.size(), 1u) << "once";
}

TEST(CardAnimationLifecycleTest, complete_with_events_suppressed_skips_the_pivot_steps) {
    CardBed bed;
    auto card = bed.card(200, 300);
    BasicDealerCheckCardAnimation peek(CardBed::settings({{"card", Value(card)}, {"duration", Value(1.5)}}), bed.scheduler);
    peek.play();
    bed.at(0.5);
    // The peek moves the pivot in callbacks, not in the motion itself. By 0.5 the pivot is at the
    // bottom edge, 140; the callback that would return it to 70 is skipped here, while x and
    // scaleY do reach their end values.
    peek.complete();
    EXPECT_EQ(card->pivotY(), 140) << "left at the bottom edge";
    EXPECT_EQ(card->x(), 200);
    EXPECT_EQ(card->scaleY(), 1);
    // The card's next trip to the stage puts it back at rest.
    card->removeFromParent();
    bed.layer->addChild(card);
    EXPECT_EQ(card->pivotY(), 70);
}

TEST(CardAnimationLifecycleTest, kill_leaves_the_card_where_it_is_and_restart_does_nothing) {
    CardBed bed;
    auto card = bed.card(400, 100);
    BasicCardDealAnimation animation(deal(bed, card), bed.scheduler);
    animation.play();
    bed.at(0.3);
    const double x = card->x();
    // The card travels from x 400 towards 120, so a smaller x means further on. A real restart
    // would have thrown it back towards 400.
    animation.restart();
    bed.at(0.31);
    EXPECT_LT(card->x(), x) << "restart does not go back";
    const double y = card->y(), sx = card->scaleX();
    // Unlike complete(), this does not jump to the end values; y and scaleX stay as they were and
    // no completion follows.
    animation.kill();
    bed.at(1);
    EXPECT_EQ(card->y(), y);
    EXPECT_EQ(card->scaleX(), sx);
    EXPECT_TRUE(bed.completions.empty());
}

TEST(CardAnimationLifecycleTest, stop_and_play_and_the_schedulers_pause_hold_and_resume_the_motion) {
    CardBed bed;
    auto card = bed.card(400, 100);
    BasicCardDealAnimation animation(deal(bed, card), bed.scheduler);
    animation.play();
    bed.at(0.2);
    animation.stop();
    const double x = card->x();
    // The clock runs to 1, by which time a deal that was not stopped has ended, so an unchanged x
    // shows that the stop holds.
    bed.at(1);
    EXPECT_EQ(card->x(), x);
    animation.play();
    bed.at(1.1);
    EXPECT_LT(card->x(), x);
    // This holds the motion from outside, without a stop() on the animation. After resume() the
    // deal carries on to its end and completes once.
    bed.scheduler->pause();
    const double held = card->x();
    bed.at(2);
    EXPECT_EQ(card->x(), held);
    EXPECT_TRUE(bed.completions.empty());
    bed.scheduler->resume();
    bed.at(3);
    EXPECT_EQ(card->x(), 120);
    EXPECT_EQ(bed.completions.size(), 1u);
}

TEST(CardAnimationLifecycleTest, a_purge_of_the_scheduler_stops_every_animation_without_its_completion) {
    CardBed bed;
    auto a = bed.card(400, 100);
    auto b = bed.card(0, 0);
    BasicCardDealAnimation dealt(deal(bed, a), bed.scheduler);
    PlayerCardFlipAnimation flipped(
        CardBed::settings({{"card", Value(b)}, {"duration", Value(0.75)}, {"onComplete", bed.completion()}}), bed.scheduler);
    dealt.play();
    flipped.play();
    bed.at(0.4);
    // Two animations of different classes share this scheduler, and one purge halts both where
    // they stand.
    bed.scheduler->purge();
    const double x = a->x();
    bed.at(2);
    EXPECT_EQ(a->x(), x);
    EXPECT_TRUE(bed.completions.empty());
    EXPECT_NE(b->pivotX(), 50) << "stopped mid-flip";
}

TEST(CardAnimationLifecycleTest, without_a_scheduler_the_timelines_go_to_the_shared_table) {
    CardBed bed;
    // The shared table is static and outlives a single test, so it is emptied first for the counts
    // to hold.
    BaseAnimation::killAllTimelines();
    auto card = bed.card(0, 0);
    BasicCardDealAnimation scheduled(deal(bed, card), bed.scheduler);
    // The deal was given a scheduler, so none of its timelines may turn up in the shared table.
    EXPECT_TRUE(BaseAnimation::sharedTimelines().empty());
    BasicDiscardAnimation loose(CardBed::settings({{"card", Value(card)}, {"x", Value(10)}}));
    EXPECT_EQ(BaseAnimation::sharedTimelines().size(), 2u) << "the discard's two timelines";
    // Clears the discard's timelines, so they do not stay behind for later tests.
    BaseAnimation::killAllTimelines();
}

TEST(CardAnimationLifecycleTest, an_animation_let_go_after_play_still_runs_to_its_completion) {
    CardBed bed;
    auto card = bed.card(400, 100);
    // The temporary pointer destroys the animation at the end of this statement, straight after
    // play(). The motion and the completion must therefore not depend on the animation object
    // staying alive.
    std::make_unique<BasicCardDealAnimation>(deal(bed, card), bed.scheduler)->play();
    bed.at(1);
    EXPECT_EQ(card->x(), 120);
    EXPECT_EQ(bed.completions.size(), 1u);
}

TEST(CardAnimationLifecycleTest, an_animation_without_its_card_is_reported_and_moves_nothing) {
    CardBed bed;
    auto card = bed.card(0, 0);
    // Each animation gets one setting and a target x of 5, so any movement would show in a card
    // that starts at 0.
    const auto s = [](const char* key, Value v) { return CardBed::settings({{key, std::move(v)}, {"x", Value(5)}}); };
    BasicCardDealAnimation a(s("card", Value(3)));
    BasicCardFanAnimation b(s("card", Value("Th")));
    SpinCardDealAnimation c(s("duration", Value(1)));
    BasicDealerCheckCardAnimation d(s("card", Value::null()));
    BasicDiscardAnimation e(s("card", Value()));
    // The flip needs two cards and gets one. The others have a number, a string, null, an
    // undefined value or no "card" key at all where the card belongs.
    DealerSpatulaCardFlipAnimation f(s("card", Value(card)));
    PlayerCardFlipAnimation g(s("card2", Value(card)));
    // All four calls must be harmless without a card, and they must not add reports of their own.
    for (IAnimation* animation : std::initializer_list<IAnimation*>{&a, &b, &c, &d, &e, &f, &g}) {
        animation->play();
        animation->stop();
        animation->complete(false);
        animation->kill();
    }
    // One report for each animation, in the order they are made, so index 5 belongs to f.
    ASSERT_EQ(bed.errors->reports.size(), 7u);
    EXPECT_EQ(bed.errors->reports[5].message, "DealerSpatulaCardFlipAnimation was made without its two cards.");
    EXPECT_EQ(card->x(), 0);
    // Made by name without settings (as a class table does), it stays quiet.
    BasicCardDealAnimation byName;
    EXPECT_EQ(bed.errors->reports.size(), 7u);
}

TEST(CardAnimationLifecycleTest, the_animations_are_made_by_their_full_names) {
    ClassRegistry registry;
    registerControlsClasses(registry);
    registerCardAnimationClasses(registry);
    // The second registration is deliberate: repeating it must leave every name findable and
    // creatable.
    registerCardAnimationClasses(registry);
    for (const char* name :
         {"tables.animation.BasicCardDealAnimation", "tables.animation.BasicCardFanAnimation",
          "tables.animation.SpinCardDealAnimation", "tables.animation.BasicDealerCheckCardAnimation",
          "tables.animation.BasicDiscardAnimation", "tables.animation.DealerSpatulaCardFlipAnimation",
          "tables.animation.PlayerCardFlipAnimation"}) {
        const ClassInfo* cls = registry.find(name);
        ASSERT_TRUE(cls) << name;
        ASSERT_TRUE(cls->canCreate()) << name;
        auto made = cls->newInstance().asHost<BaseAnimation>();
        ASSERT_TRUE(made) << name;
        // Made without settings, an animation has a duration of 1.
        EXPECT_EQ(made->duration, 1) << name;
    }
}

}  // namespace
}  // namespace lumi
