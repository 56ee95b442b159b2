/*
 * Covers the playing life of a container: the delayed start animation, cached and newly made runs,
 * stopping, the queue, failures, the choice of scheduler and disposal. A case builds the container
 * from a settings fragment, plays animations by name and moves time with frame and tween. Results
 * are read in three places that can disagree: the container's list of playing names, the
 * scheduler's tracking under name plus instance id, and the animated properties. A name can stay
 * listed after its run has ended, so isPlaying alone does not prove that anything still moves.
 */
#include "controls/ui/controls/AnimatedDisplayObjectContainer.h"

#include <gtest/gtest.h>

#include "core/error/VTGError.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "platform/json/JsonWriter.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Animation.h"
#include "platform/value/Object.h"
#include "src/controls/support/ContainerBed.h"

namespace lumi::testing {
namespace {

using AnimatedDisplayObjectContainerTest = ContainerBed;

// Makes play vars whose onComplete adds one to the given counter. The counter is captured by
// reference, so it must outlive every run that still holds these vars; a cached animation keeps
// those of its first making.
Value onCompleteCounting(int& count) {
    auto vars = Object::make();
    vars->set("onComplete", Value(std::shared_ptr<HostObject>(std::make_shared<FunctionValue>([&count](std::span<const Value>) {
                  ++count;
                  return Value();
              }))));
    return Value(vars);
}

TEST_F(AnimatedDisplayObjectContainerTest, the_start_animation_plays_on_the_fourth_frame_after_being_added) {
    enum class Before { Nothing, Removal, StopAll, OtherPlay, PlayThenRemoval, PlayThenStopAll, Disposal };
    struct Row {
        const char* label;
        Before before;
        bool started;
    };
    // A stop-all alone cancels the pending start, but after an explicit play it only stops the
    // runs and the start still comes. Removal and disposal cancel it in both situations.
    const Row rows[] = {
        {"nothing", Before::Nothing, true},
        {"removal cancels it", Before::Removal, false},
        {"a stop-all cancels it", Before::StopAll, false},
        {"another play leaves it scheduled", Before::OtherPlay, true},
        {"removal after a play still cancels it", Before::PlayThenRemoval, false},
        {"a stop-all after a play leaves it", Before::PlayThenStopAll, true},
        {"disposal cancels it", Before::Disposal, false},
    };
    build("");
    for (const Row& row : rows) {
        // Each row gets its own container, since a start already used up or cancelled would blur
        // the next row.
        auto c = made({"Move", "DimDay"}, row.label);
        c->setStartPlaying("DimDay");
        container->addChild(c);
        frame(1);
        if (row.before == Before::Removal) container->removeChild(c);
        if (row.before == Before::StopAll) c->stop();
        if (row.before == Before::OtherPlay || row.before == Before::PlayThenRemoval ||
            row.before == Before::PlayThenStopAll) {
            c->play("Move");
            EXPECT_TRUE(c->isPlaying("Move")) << row.label;
        }
        if (row.before == Before::PlayThenRemoval) container->removeChild(c);
        if (row.before == Before::PlayThenStopAll) c->stop();
        if (row.before == Before::Disposal) c->dispose();
        // One frame passed before the row's action, so these two make three. The single frame
        // after the check is the fourth, on which the start is due.
        frame(2);
        EXPECT_FALSE(c->isPlaying("DimDay")) << row.label << ": not before the fourth frame";
        frame(1);
        EXPECT_EQ(c->isPlaying("DimDay"), row.started) << row.label;
        if (row.before == Before::OtherPlay) {
            EXPECT_FALSE(c->isPlaying("Move")) << "the start animation stopped it";
        }
        frame(5);
        // A disposed or removed container has no parent any more, so the test keeps removal from
        // being asked for twice.
        if (c->parent()) c->removeFromParent();
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(AnimatedDisplayObjectContainerTest, only_its_own_stage_events_count_and_a_second_arrival_only_starts_again) {
    build(R"("names": ["Move", "DimDay"], "startPlaying": "DimDay")");
    frame(4);
    ASSERT_TRUE(container->isPlaying("DimDay"));
    // A descendant arriving or leaving changes nothing.
    std::shared_ptr<DisplayObject> late = std::make_shared<Sprite>();
    // The child's arrival and departure happen below a container that is on the stage, and must
    // not be taken for its own: otherwise the running animation would be stopped or scheduled
    // again.
    container->addChild(late);
    container->removeChild(late);
    EXPECT_TRUE(container->isPlaying("DimDay"));

    auto parent = container->parent();
    parent->removeChild(container);
    EXPECT_FALSE(container->isPlaying()) << "removal stops all";
    parent->addChild(container);
    EXPECT_TRUE(container->hasAnimation("DimDay"));
    frame(4);
    EXPECT_TRUE(container->isPlaying("DimDay")) << "the start animation is scheduled again";
}

TEST_F(AnimatedDisplayObjectContainerTest, the_first_container_has_instance_id_one_and_tracks_under_name_and_id) {
    build(R"("names": ["DimDay"])");
    EXPECT_EQ(container->instanceId(), 1u);
    container->play("DimDay");
    // The scheduler tracks a run under the animation's name followed by the instance id, so
    // "DimDay" in container 1 is "DimDay1".
    EXPECT_TRUE(scheduler().hasAnimation("DimDay1"));
    tween(0.5);
    // Halfway, the default curve has covered 1 - 0.5 * 0.5 = 0.75 of the way, so alpha is 1 - 0.7
    // * 0.75 = 0.475.
    EXPECT_NEAR(container->alpha(), 1 - 0.7 * (1 - 0.25), 1e-9) << "no target: the container itself, the default curve";
}

TEST_F(AnimatedDisplayObjectContainerTest, a_cached_animation_keeps_its_first_making_and_an_evaluated_one_is_made_anew) {
    build(R"("names": ["Move", "Drop", "CoinAt", "Coin2"])");
    int first = 0, later = 0;
    // Both plays come before any time passes. The second reuses the animation the first made, so
    // it brings along the first onComplete and drops its own vars.
    container->play("Move", true, onCompleteCounting(first));
    container->play("Move", true, onCompleteCounting(later));
    tween(2);
    EXPECT_EQ(first, 1) << "the completion of the first making";
    EXPECT_EQ(later, 0) << "later vars are ignored";
    EXPECT_DOUBLE_EQ(control("Dot")->x(), 100);

    int completes = 0;
    // The listener is added only after "Move" has finished, so the two completions counted below
    // belong to the two plays of "Drop".
    container->addEventListener<Event>(Event::COMPLETE, [&](Event&) { ++completes; });
    screen->setContextValue("dy", Value(40));
    container->play("Drop");
    tween(1.5);
    EXPECT_DOUBLE_EQ(control("Dot")->y(), 40);
    screen->setContextValue("dy", Value(80));
    container->play("Drop");
    tween(1.5);
    EXPECT_DOUBLE_EQ(control("Dot")->y(), 80) << "made anew, with the current context";
    EXPECT_EQ(completes, 2) << "without an onComplete of its own the container raises \"complete\"";

    for (int i : {0, 1}) {
        // The index in the target is evaluated at each play, so the same animation name moves coin
        // 0 on the first pass and coin 1 on the second.
        screen->setContextValue("i", Value(i));
        container->play("CoinAt");
        tween(1.5);
        EXPECT_DOUBLE_EQ(control("Coin", i)->x(), 50) << "Coin[{i}] with i " << i;
    }
    int coinFirst = 0, coinLater = 0;
    container->play("Coin2", true, onCompleteCounting(coinFirst));
    container->play("Coin2", true, onCompleteCounting(coinLater));
    tween(1.5);
    EXPECT_DOUBLE_EQ(control("Coin", 2)->x(), 70);
    // The two counters share one number: 1 means the first vars completed once and the later ones
    // not at all, while 10 would mean the reverse. A fixed index like 2 needs no evaluation, hence
    // the caching.
    EXPECT_EQ(coinFirst + coinLater * 10, 1) << "Coin[2] is cacheable";
}

TEST_F(AnimatedDisplayObjectContainerTest, a_replay_starts_over_with_its_delay_and_a_name_stays_listed_until_stopped) {
    build(R"("names": ["Move", "Coin2", "Drop"])");
    screen->setContextValue("dy", Value(40));
    container->play("Move");
    tween(1.0);
    EXPECT_NEAR(control("Dot")->x(), 50, 1e-6);
    tween(1.0);
    EXPECT_DOUBLE_EQ(control("Dot")->x(), 100) << "ended by itself";
    EXPECT_TRUE(container->isPlaying("Move")) << "still listed";
    EXPECT_TRUE(container->isPlaying());

    // The run has ended but its animation is kept, so playing it again must set x back from 100 to
    // 0 at once, before any time passes.
    container->play("Move");
    EXPECT_DOUBLE_EQ(control("Dot")->x(), 0) << "back at its beginning";
    tween(0.4);
    EXPECT_DOUBLE_EQ(control("Dot")->x(), 0) << "its delay first";
    // 0.4 and 0.6 add up to the 1.0 of the first play, and x is again 50, so the delay counts in
    // full on a replay.
    tween(0.6);
    EXPECT_NEAR(control("Dot")->x(), 50, 1e-6);

    int completes = 0;
    // False as the second argument leaves other runs alone, which keeps "Move" listed for the
    // checks that follow.
    container->play("Coin2", false, onCompleteCounting(completes));
    EXPECT_TRUE(container->isPlaying("Move"));
    container->stop("Coin2");
    EXPECT_DOUBLE_EQ(control("Coin", 2)->x(), 70) << "a stop jumps to the end";
    EXPECT_EQ(completes, 0) << "without its callbacks";
    EXPECT_FALSE(container->isPlaying("Coin2"));
    // The key is "Coin2" plus the instance id 1, not a control with index 21.
    EXPECT_FALSE(scheduler().hasAnimation("Coin21"));
    EXPECT_TRUE(container->isPlaying());
    container->play("Drop", false);
    // Both "Move" and "Drop" are listed at this point. No time has passed since "Drop" was played,
    // so a y of 40 can only come from the jump to its end.
    container->stop();
    EXPECT_FALSE(container->isPlaying());
    EXPECT_DOUBLE_EQ(control("Dot")->y(), 40) << "stop-all jumps every listed run to its end";
}

TEST_F(AnimatedDisplayObjectContainerTest, playing_by_default_by_expression_by_condition_and_from_the_queue) {
    build(R"("names": ["Move", "Coin2"])");
    container->play("");
    EXPECT_TRUE(container->isPlaying("Move")) << "the manager's default: the first of its names";
    container->stop();
    screen->setContextValue("which", Value("Coin2"));
    container->play("(which)");
    EXPECT_TRUE(container->isPlaying("Coin2")) << "a name in parentheses is evaluated first";
    container->stop();
    EXPECT_EQ(raised([&] { container->play("{which}"); }), "No animation named {which} found in box")
        << "any other name is taken as it stands";
    // A failed play leaves its name listed, so it has to be cleared before isPlaying can be
    // checked below.
    container->stop();

    container->playIf("Move", false);
    EXPECT_FALSE(container->isPlaying());
    container->playIf("Move", true);
    EXPECT_TRUE(container->isPlaying("Move"));
    container->stop();

    container->playQueued();
    EXPECT_FALSE(container->isPlaying()) << "nothing queued";
    container->setQueuedAnimation("Coin2");
    // A false condition keeps the queued name for a later attempt; only the call that really plays
    // it empties the queue.
    container->playQueuedIf(false);
    EXPECT_EQ(container->queuedAnimation(), "Coin2");
    container->playQueuedIf(true);
    EXPECT_TRUE(container->isPlaying("Coin2"));
    EXPECT_EQ(container->queuedAnimation(), "");

    EXPECT_TRUE(container->hasAnimation(""));
    EXPECT_TRUE(container->hasAnimation("Coin2"));
    EXPECT_FALSE(container->hasAnimation("Drop")) << "not one of its names";
    auto none = made({});
    container->addChild(none);
    EXPECT_FALSE(none->hasAnimation(""));
    none->play("");
    EXPECT_FALSE(none->isPlaying()) << "no default, nothing played";
}

TEST_F(AnimatedDisplayObjectContainerTest, play_failures_are_raised_with_their_details) {
    build(R"("names": ["Move", "Drop"])");
    container->play("Move", false);
    int completes = 0;
    container->addEventListener<Event>(Event::COMPLETE, [&](Event&) { ++completes; });
    // The exception is caught here by hand because its details are checked too, not just its
    // message.
    try {
        container->play("Ghost");
        ADD_FAILURE() << "nothing raised";
    } catch (const VTGError& e) {
        EXPECT_STREQ(e.what(), "No animation named Ghost found in box");
        const Value& d = e.details();
        EXPECT_EQ(d["code"].asNumber(), 0);
        EXPECT_EQ(d["animation_name"].asString(), "Ghost");
        EXPECT_EQ(d["ADOC_name"].asString(), "box");
        EXPECT_TRUE(d["animation_manager"].isString());
        EXPECT_EQ(d["process_manager"].asString(), "global scheduler");
    }
    EXPECT_FALSE(container->isPlaying("Move")) << "the others were stopped first";
    // The listing happens before the failure is raised, so callers that catch the error still see
    // "Ghost" as playing until a stop. The completion event follows anyway, but only once time
    // advances.
    EXPECT_TRUE(container->isPlaying("Ghost")) << "and the name listed";
    EXPECT_EQ(completes, 0);
    tween(0.01);
    EXPECT_EQ(completes, 1) << "its completion comes on the next frame";

    // A second run of an animation made anew while the first is tracked.
    screen->setContextValue("dy", Value(40));
    container->play("Drop");
    // "Drop" is made anew for each play, so the second run meets the first under the same tracked
    // name. That gives one report, and the first run is completed, which puts y at 40.
    container->play("Drop", false);
    ASSERT_EQ(reports->reports.size(), 1u);
    EXPECT_EQ(reports->reports[0].name, "Tween name already exists.");
    EXPECT_DOUBLE_EQ(control("Dot")->y(), 40) << "the first run was completed";
    // Emptied so that the check after the two plays of "Move", and the one at the end, see only
    // new reports.
    reports->reports.clear();
    container->play("Move");
    container->play("Move", false);
    EXPECT_TRUE(reports->reports.empty()) << "a cached run is killed, unreported";

    // Off the stage or without a scheduler: nothing, and no report.
    auto parent = container->parent();
    parent->removeChild(container);
    // "Ghost" would raise if it were looked up. That nothing is raised or listed shows that play
    // gives up before it reaches the lookup.
    EXPECT_NO_THROW(container->play("Ghost"));
    EXPECT_FALSE(container->isPlaying());
    parent->addChild(container);
    container->setProcessManagerName("");
    EXPECT_NO_THROW(container->play("Ghost"));
    EXPECT_FALSE(container->isPlaying());
    EXPECT_TRUE(reports->reports.empty());
}

TEST_F(AnimatedDisplayObjectContainerTest, the_scheduler_is_named_resolved_at_once_and_read_back_as_a_mini_id) {
    build(R"("names": ["Move"], "processManagerName": "Bonus")");
    EXPECT_EQ(container->processManager(), bed.scheduler) << "no mini scheduler of that name yet: the global one at adding";
    // The fallback is not passed off as the name asked for: while the global scheduler is in use,
    // the name reads back as empty.
    EXPECT_EQ(container->processManagerName(), std::nullopt);
    auto mini = bed.scheduler->createMiniProcessManager("Bonus");
    // A name is resolved when it is set, so creating the mini scheduler is not enough; the name
    // has to be written again to switch over.
    container->setProcessManagerName("Bonus");
    EXPECT_EQ(container->processManager(), mini);
    EXPECT_EQ(container->processManagerName(), "Bonus");
    container->play("Move");
    EXPECT_TRUE(mini->hasAnimation("Move1"));
    EXPECT_FALSE(bed.scheduler->hasAnimation("Move1"));
    container->setProcessManagerName("view");
    EXPECT_EQ(container->processManager(), screen->viewProcessManager());
    container->setProcessManagerName(std::nullopt);
    EXPECT_EQ(container->processManager(), nullptr);
}

TEST_F(AnimatedDisplayObjectContainerTest, disposal_ends_the_start_call_and_untracked_replays) {
    build(R"("names": ["Move", "DimDay"], "startPlaying": "DimDay")");
    container->play("Move");
    container->play("Move");  // the replay is tracked by no id
    EXPECT_FALSE(scheduler().hasAnimation("Move1"));
    tween(1.0);
    const double at = control("Dot")->x();
    EXPECT_NEAR(at, 50, 1e-6);
    // The pointer is kept because the dot is still examined after the container has been disposed.
    auto dot = control("Dot");
    container->dispose();
    EXPECT_EQ(container->parent(), nullptr) << "it left its parent";
    EXPECT_EQ(container->processManager(), nullptr);
    // Five frames go past the fourth, on which the start animation would have been due.
    frame(5);
    tween(1.0);
    // x stays at about 50 and does not jump to 100: disposal halts this replay where it is,
    // whereas a stop takes a run to its end.
    EXPECT_DOUBLE_EQ(dot->x(), at) << "the replay ended with the container";
    EXPECT_FALSE(container->isPlaying("DimDay")) << "the start call never ran";
}

TEST_F(AnimatedDisplayObjectContainerTest, a_name_the_screen_lacks_is_reported_and_left_out) {
    build(R"("names": ["Move", "Nope"])");
    // The report comes while the container is being set up, before anything is played, and the
    // remaining names stay usable.
    ASSERT_EQ(reports->reports.size(), 1u);
    EXPECT_EQ(reports->reports[0].name, "Animated container animation missing");
    EXPECT_NE(reports->reports[0].message->find("'Nope'"), std::string::npos);
    EXPECT_NE(reports->reports[0].details.find("\"animation_name\":\"Nope\""), std::string::npos);
    EXPECT_TRUE(container->hasAnimation("Move"));
    EXPECT_FALSE(container->hasAnimation("Nope"));
    container->play("Move");
    EXPECT_TRUE(container->isPlaying("Move"));
}

}  // namespace
}  // namespace lumi::testing
