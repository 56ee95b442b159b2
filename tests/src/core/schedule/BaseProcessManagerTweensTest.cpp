/*
 * Checks how a MiniProcessManager tracks tweens by id, completes or kills them, and holds
 * untracked ones. The tweens live on a separate TweenClock that the tests advance, while the
 * manager only watches over them by wrapping their completion callbacks. The shared helper makes
 * one-second tweens that log their label and whether the id was still tracked, so one text shows
 * both that a completion ran and when the id was released.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/support/RecordingErrorReporter.h"
#include "core/schedule/MiniProcessManager.h"
#include "platform/trace/DebugTraceCapture.h"
#include "platform/tween/TweenClock.h"

namespace lumi {
namespace {

// Tweens tracked by id, on a tween clock of the test's own.
class BaseProcessManagerTweensTest : public ::testing::Test {
protected:
    void SetUp() override { reporter = RecordingErrorReporter::install(); }

    // A one-second tween whose completion records `label` (and whether the id was still
    // tracked when it ran).
    std::shared_ptr<Animation> tween(const std::string& label, const std::string& id = "a") {
        auto t = tweens.interval(1.0);
        t->setCallback(TweenEvent::Complete, [this, label, id](Animation&, const ValueList&) {
            // The lookup happens when the completion runs, not when the tween is made, so
            // "forgotten" proves that the manager released the id first.
            completions.push_back(label + (manager->hasAnimation(id) ? " tracked" : " forgotten"));
        });
        return t;
    }

    ErrorReportingReset reset;
    std::shared_ptr<RecordingErrorReporter> reporter;
    TweenClock tweens;
    std::shared_ptr<MiniProcessManager> manager = std::make_shared<MiniProcessManager>();
    std::vector<std::string> completions;
};

TEST_F(BaseProcessManagerTweensTest, a_tracked_tween_is_forgotten_before_its_completion_runs) {
    manager->addTween("a", tween("t1"));
    EXPECT_TRUE(manager->hasAnimation("a"));
    tweens.advance(1.0);
    EXPECT_EQ(completions, std::vector<std::string>{"t1 forgotten"});
    EXPECT_FALSE(manager->hasAnimation("a"));
}

TEST_F(BaseProcessManagerTweensTest, a_duplicate_id_completes_the_old_tween_and_reports_it) {
    auto t1 = tween("t1");
    auto t2 = tween("t2");
    manager->addTween("a", t1);
    EXPECT_EQ(manager->addTween("a", t2), t2);
    // The clock has not moved yet: adding t2 under the taken id finishes t1 on the spot, and its
    // completion runs inside addTween.
    EXPECT_EQ(completions, std::vector<std::string>{"t1 forgotten"});
    EXPECT_TRUE(t1->killed());
    ASSERT_EQ(reporter->reports.size(), 1u);
    const auto& r = reporter->reports[0];
    EXPECT_EQ(r.name, "Tween name already exists.");
    EXPECT_EQ(r.message, std::nullopt);
    EXPECT_EQ(r.stackTrace, "");
    EXPECT_EQ(r.consoleTrace, "");
    EXPECT_EQ(r.details, R"({"id":"a"})");
    EXPECT_TRUE(manager->hasAnimation("a")) << "the new tween is tracked";
    tweens.advance(1.0);
    // The old tween's end must not have released the id on behalf of the new one; t2 stays tracked
    // until its own second has passed.
    EXPECT_EQ(completions.back(), "t2 forgotten");
}

TEST_F(BaseProcessManagerTweensTest, complete_tween_runs_the_completion_only_when_events_are_not_suppressed) {
    auto quiet = tween("quiet");
    manager->addTween("a", quiet);
    // Events are suppressed by default, so the tween jumps to its end at 1.0 and is killed without
    // calling its completion. Passing false, as below, lets the completion run.
    manager->completeTween("a");
    EXPECT_TRUE(completions.empty());
    EXPECT_FALSE(manager->hasAnimation("a"));
    EXPECT_TRUE(quiet->killed());
    EXPECT_DOUBLE_EQ(quiet->totalTime(), 1.0);

    manager->addTween("a", tween("loud"));
    manager->completeTween("a", false);
    EXPECT_EQ(completions, std::vector<std::string>{"loud forgotten"});
}

TEST_F(BaseProcessManagerTweensTest, kill_tween_never_runs_the_completion_and_gives_it_back) {
    auto t = tween("killed");
    const auto* own = &t->callback(TweenEvent::Complete);
    (void)own;
    manager->addTween("a", t);
    // The tag marks the manager's wrapper around the completion. Killing the tween must put the
    // original callback back, which carries no tag.
    EXPECT_NE(t->callback(TweenEvent::Complete).tag, nullptr) << "wrapped while tracked";
    manager->killTween("a");
    EXPECT_EQ(t->callback(TweenEvent::Complete).tag, nullptr) << "its own completion is back";
    EXPECT_TRUE(t->killed());
    // Advancing past the full second would expose a completion that had survived the kill.
    tweens.advance(2.0);
    EXPECT_TRUE(completions.empty());
    manager->killTween("unknown");  // nothing tracked: nothing happens
}

TEST_F(BaseProcessManagerTweensTest, the_completion_receives_the_tween_for_a_self_parameter) {
    auto t = tweens.interval(0.5);
    Animation* received = nullptr;
    ValueList params;
    t->setCallback(
        TweenEvent::Complete,
        [&](Animation& self, const ValueList& p) {
            received = &self;
            params = p;
        },
        ValueList{Value(std::string(TweenCallback::kSelf)), Value(7)});
    manager->addTween("self", t);
    tweens.advance(0.5);
    // The tween itself arrives as the first argument, while the self marker stays in the parameter
    // list as a marker and is not replaced.
    EXPECT_EQ(received, t.get());
    ASSERT_EQ(params.size(), 2u);
    EXPECT_TRUE(TweenCallback::isSelf(params[0]));
    EXPECT_EQ(params[1].asInteger(), 7);
}

TEST_F(BaseProcessManagerTweensTest, a_tween_without_completion_is_forgotten_when_it_ends) {
    // This tween has no callback of its own, so releasing the id cannot depend on there being one
    // to wrap.
    manager->addTween("plain", tweens.interval(0.25));
    tweens.advance(0.25);
    EXPECT_FALSE(manager->hasAnimation("plain"));
}

TEST_F(BaseProcessManagerTweensTest, a_completion_may_track_a_new_tween_under_its_own_id) {
    auto first = tweens.interval(0.5);
    first->setCallback(TweenEvent::Complete, [&](Animation&, const ValueList&) {
        // This works only because the id is released before the completion runs. Otherwise the new
        // tween would count as a duplicate and leave a report.
        manager->addTween("chain", tween("second", "chain"));
    });
    manager->addTween("chain", first);
    tweens.advance(0.5);
    EXPECT_TRUE(manager->hasAnimation("chain"));
    EXPECT_TRUE(reporter->reports.empty()) << "the id was free again";
}

TEST_F(BaseProcessManagerTweensTest, add_tween_of_none_tracks_nothing) {
    EXPECT_EQ(manager->addTween("a", nullptr), nullptr);
    EXPECT_FALSE(manager->hasAnimation("a"));
}

TEST_F(BaseProcessManagerTweensTest, complete_and_kill_all_reach_every_tracked_tween) {
    manager->addTween("a", tween("a", "a"));
    manager->addTween("b", tween("b", "b"));
    // With false both completions run, which brings the count to two. It must still be two after
    // the kill below, which runs none.
    manager->completeAllTweens(false);
    EXPECT_EQ(completions.size(), 2u);
    auto c = tween("c", "c");
    manager->addTween("c", c);
    manager->killAllTweens();
    EXPECT_TRUE(c->killed());
    EXPECT_EQ(completions.size(), 2u);
}

TEST_F(BaseProcessManagerTweensTest, a_null_untracked_tween_is_logged_and_ignored) {
    DebugTraceCapture trace;
    manager->addUntrackedTween(nullptr);
    EXPECT_EQ(trace.lines(), std::vector<std::string>{"[FIXME] Trying add null untracked tween!"});
}

TEST_F(BaseProcessManagerTweensTest, purge_kills_tracked_and_untracked_tweens) {
    auto tracked = tween("tracked");
    auto untracked = tween("untracked");
    manager->addTween("a", tracked);
    // Untracked tweens have no id to be looked up by, yet purge has to reach them too.
    manager->addUntrackedTween(untracked);
    manager->purge();
    EXPECT_TRUE(tracked->killed());
    EXPECT_TRUE(untracked->killed());
    EXPECT_FALSE(manager->hasAnimation("a"));
    tweens.advance(2);
    EXPECT_TRUE(completions.empty());
}

TEST_F(BaseProcessManagerTweensTest, untracked_tweens_are_held_weakly) {
    std::weak_ptr<Animation> weak;
    {
        // The inner scope ends the local clock and the last strong pointer of the test, so the
        // tween can only survive if the manager owns it.
        TweenClock local;
        auto t = local.interval(1);
        weak = t;
        manager->addUntrackedTween(t);
    }
    EXPECT_TRUE(weak.expired()) << "the scheduler kept no strong hold";
    // The entry for the dead tween may still be listed, so purge has to cope with a weak pointer
    // that has expired.
    manager->purge();
}

}  // namespace
}  // namespace lumi
