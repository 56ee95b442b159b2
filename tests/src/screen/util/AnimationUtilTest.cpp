/*
 * Drives AnimationUtil over small display trees and checks which objects it stops, starts or
 * measures, and in what order. The fakes append a line to a shared journal when they are called,
 * so one vector comparison proves both the choice and the order. Completion is fired by hand
 * through the fakes, while callbacks that wait for the next frame are released by advancing a
 * clock. The fixture builds a scheduler on that clock; the plain tests run without it, and one of
 * them depends on that.
 */
#include "screen/util/AnimationUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/record/FunctionValue.h"
#include "core/schedule/ProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/time/FakeClock.h"
#include "platform/tween/TweenClock.h"
#include "screen/util/IAnimatedContainer.h"
#include "screen/util/IParticleEmitter.h"
#include "screen/util/ISkeletalAnimationElement.h"

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "screen/util/IAnimationStoppable.h"
#include "screen/view/AnimatedDisplayObjectContainer.h"

namespace lumi {
namespace {

// An element that plays something of its own; it can remove another object when stopped.
class Player : public Sprite, public IAnimationStoppable {
public:
    // The log is held by reference, so the vector has to outlive the players; the tests declare it
    // first.
    Player(std::string name, std::vector<std::string>& log) : log_(log) { setName(name); }
    void stopAnimation() override {
        // The name is logged before the removal, so an object taken out by this call shows up as
        // an entry missing further on.
        log_.push_back(name());
        if (removeOnStop) removeOnStop->removeFromParent();
    }
    std::shared_ptr<DisplayObject> removeOnStop;

private:
    std::vector<std::string>& log_;
};

TEST(AnimationUtilTest, stop_reaches_the_target_and_every_descendant_in_order) {
    std::vector<std::string> log;
    auto root = std::make_shared<Player>("root", log);
    auto plain = std::make_shared<Sprite>();
    auto a = std::make_shared<Player>("a", log);
    auto b = std::make_shared<Player>("b", log);
    auto c = std::make_shared<Player>("c", log);
    auto d = std::make_shared<Player>("d", log);
    root->addChild(plain);
    plain->addChild(a);
    a->addChild(b);
    root->addChild(c);
    root->addChild(d);
    // Stopping c detaches d, which is the next child of root. The walk must therefore check that a
    // child still belongs to its container when its turn comes, or the log would end in "d". The
    // unnamed Sprite shows that an object with nothing to stop is still searched for children.
    c->removeOnStop = d;

    AnimationUtil::stop(root);
    EXPECT_EQ(log, (std::vector<std::string>{"root", "a", "b", "c"})) << "d left its container before its turn";

    log.clear();
    // A null target is accepted and does nothing: the log was just cleared and ends up holding
    // only "b".
    AnimationUtil::stop(nullptr);
    AnimationUtil::stop(b);
    EXPECT_EQ(log, std::vector<std::string>{"b"});
}

TEST(AnimationUtilTest, an_animated_container_announces_that_its_animations_completed) {
    auto container = std::make_shared<AnimatedDisplayObjectContainer>();
    auto parent = std::make_shared<Sprite>();
    parent->addChild(container);
    int heard = 0, heardAbove = 0;
    auto own = container->addEventListener("complete", [&](Event&) { ++heard; });
    auto above = parent->addEventListener("complete", [&](Event&) { ++heardAbove; });
    container->animationsComplete();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(heardAbove, 0) << "the event does not bubble";
    // No expectation follows; the call passes by returning normally on a tree that holds a real
    // animated container.
    AnimationUtil::stop(parent);
}


// What the capable fakes below were asked, in order.
using Journal = std::vector<std::string>;

// An animated container with a set of animation names; it can add a sibling when it plays.
class FakeContainer : public Sprite, public IAnimatedContainer, public IAnimationStoppable {
public:
    FakeContainer(std::string name, std::set<std::string> animations, Journal& journal)
        : animations_(std::move(animations)), journal_(journal) {
        setName(std::move(name));
    }
    bool hasAnimation(std::string_view name) const override { return animations_.count(std::string(name)) > 0; }
    void play(std::string_view name, bool stopCurrent, const Value& vars) override {
        // The parameter hides the name() method, hence this->name() for the container's own name.
        journal_.push_back(this->name() + ".play " + std::string(name) + (stopCurrent ? " stopping" : ""));
        // The variables are kept so that complete() can fire the callback later. Another play
        // replaces them, and the earlier callback can then no longer be fired from here.
        lastVars = vars;
        // Runs while the caller is still walking the tree, which lets a test add or remove
        // siblings at that very moment.
        if (onPlay) onPlay();
    }
    void stopAnimation() override { journal_.push_back(name() + ".stop"); }
    // Calls the completion the last play was given.
    void complete() {
        // When no function was handed over, the condition fails and completing does nothing.
        if (auto f = lastVars["onComplete"].asHost<FunctionValue>()) f->call({});
    }
    Value lastVars;
    std::function<void()> onPlay;

private:
    std::set<std::string> animations_;
    Journal& journal_;
};

// A skeleton whose duration table also decides which animations it knows: a name listed with
// duration 0 still counts as present.
class FakeSkeleton : public Sprite, public ISkeletalAnimationElement, public IAnimationStoppable {
public:
    FakeSkeleton(std::string name, std::map<std::string, double> durations, Journal& journal)
        : durations_(std::move(durations)), journal_(journal) {
        setName(std::move(name));
    }
    void setSkin(std::string_view skin) override { journal_.push_back(name() + ".skin " + std::string(skin)); }
    bool hasAnimation(std::string_view name) const override { return durations_.count(std::string(name)) > 0; }
    Connection addOnComplete(Callback callback) override {
        listeners.push_back(std::move(callback));
        // The returned connection is empty, so a listener cannot be taken off through it.
        // Listeners pile up, and complete() calls the ones from earlier plays as well.
        return {};
    }
    void playAnimation(std::string_view animation, std::optional<bool> loop) override {
        journal_.push_back(name() + ".playAnimation " + std::string(animation) + (loop.value_or(false) ? " looping" : ""));
    }
    void reset() override { journal_.push_back(name() + ".reset"); }
    double getDuration(std::string_view animation) const override {
        auto it = durations_.find(std::string(animation));
        // An unknown name and a listed zero give the same 0, so a caller has to ask hasAnimation
        // to tell them apart.
        return it == durations_.end() ? 0 : it->second;
    }
    // Stopping goes through reset(), so the journal shows ".reset" for a skeleton, not ".stop".
    void stopAnimation() override { reset(); }
    void complete() {
        for (auto& f : listeners) f();
    }
    std::vector<Callback> listeners;

private:
    std::map<std::string, double> durations_;
    Journal& journal_;
};

class FakeEmitter : public Sprite, public IParticleEmitter, public IAnimationStoppable {
public:
    FakeEmitter(std::string name, Journal& journal) : journal_(journal) { setName(std::move(name)); }
    // The cast drops the fraction, so a duration of 1.5 would be written as "1".
    void start(double duration) override { journal_.push_back(name() + ".start " + std::to_string(int(duration))); }
    void stop(bool clear) override { journal_.push_back(name() + ".stop" + (clear ? " clearing" : "")); }
    void stopAnimation() override { stop(true); }
    // Dispatches the completion event on the emitter itself, so whoever listens there hears it as
    // the end of the particles.
    void finish() { dispatchEventWith(Event::COMPLETE); }

private:
    Journal& journal_;
};

// A tree of the three kinds, and the global scheduler that gives "the next frame".
class AnimateTest : public ::testing::Test {
protected:
    // Builds a fake below the parent and passes the journal as the last constructor argument, so a
    // fake used here must take it in that place. The parent keeps the object, so callers may drop
    // the result. The order of the calls is the order of the children, which the journals depend
    // on.
    template <class T, class... A>
    std::shared_ptr<T> under(const std::shared_ptr<DisplayObjectContainer>& parent, A&&... args) {
        auto made = std::make_shared<T>(std::forward<A>(args)..., journal);
        parent->addChild(made);
        return made;
    }
    std::shared_ptr<Sprite> plain(const std::shared_ptr<DisplayObjectContainer>& parent) {
        auto made = std::make_shared<Sprite>();
        parent->addChild(made);
        return made;
    }
    // Moves the clock on by one sixtieth of a second, which releases callbacks waiting for the
    // next frame.
    void frame() { clock->advanceTime(1.0 / 60); }

    // Declaration order matters: the clocks must exist before the scheduler that is built from
    // them, and the journal is destroyed after the root whose fakes refer to it.
    Journal journal;
    FakeClock wall;
    std::shared_ptr<FrameClock> clock = std::make_shared<FrameClock>();
    std::shared_ptr<ProcessManager> scheduler = std::make_shared<ProcessManager>(clock, wall);
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
};

TEST_F(AnimateTest, the_first_thing_that_has_the_name_plays_and_with_all_every_one_does) {
    auto box = under<FakeContainer>(root, "box", std::set<std::string>{"Win"});
    under<FakeSkeleton>(root, "skel", std::map<std::string, double>{{"Win", 1}});
    // Both children know "Win", but the walk ends at the first match, so the skeleton leaves no
    // entry.
    EXPECT_TRUE(AnimationUtil::animate(root, "Win"));
    EXPECT_EQ(journal, Journal{"box.play Win stopping"});
    ASSERT_TRUE(box->lastVars["onComplete"].isNull()) << "the key stands even without a callback";

    journal.clear();
    // The true in fourth place asks for every match; the one in last place is the loop flag, which
    // shows up only in the skeleton's entry.
    EXPECT_TRUE(AnimationUtil::animate(root, "Win", {}, true, false, std::nullopt, true));
    EXPECT_EQ(journal, (Journal{"box.play Win stopping", "skel.playAnimation Win looping"}));

    // The inner catch checks the message and throws again, because EXPECT_THROW checks only the
    // type and would fail if the error were swallowed here.
    EXPECT_THROW(
        {
            try {
                AnimationUtil::animate(root, "Win", [] {}, true);
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), "Can't play multiple animations an supply an onComplete callback function.");
                throw;
            }
        },
        Error);
}

TEST_F(AnimateTest, without_a_name_only_the_emitters_of_the_tree_start) {
    under<FakeContainer>(root, "box", std::set<std::string>{"Win"});
    under<FakeSkeleton>(root, "skel", std::map<std::string, double>{{"Win", 1}});
    under<FakeEmitter>(root, "sparks");
    under<FakeEmitter>(plain(root), "coins");
    // The box and the skeleton know "Win" but stay silent, since no name was given. The second
    // emitter sits one level deeper, so the walk has to go through the plain Sprite to reach it.
    EXPECT_TRUE(AnimationUtil::animate(root, std::nullopt, {}, true));
    EXPECT_EQ(journal, (Journal{"sparks.start 0", "coins.start 0"}));
}

TEST_F(AnimateTest, a_skeleton_without_the_animation_takes_the_skin_and_the_walk_goes_below_it) {
    // It knows "Idle" but is asked for "Win". It therefore only changes its skin, and the search
    // goes on to its child, where the emitter starts although a name was given.
    auto skel = under<FakeSkeleton>(root, "skel", std::map<std::string, double>{{"Idle", 1}});
    under<FakeEmitter>(skel, "inside");
    EXPECT_TRUE(AnimationUtil::animate(root, "Win", {}, false, false, "skinB"));
    EXPECT_EQ(journal, (Journal{"skel.skin skinB", "inside.start 0"}));
}

TEST_F(AnimateTest, the_callback_comes_with_the_completion_of_what_played_or_on_the_next_frame) {
    int calls = 0;
    auto count = [&] { ++calls; };

    // Nothing can play the name: the next frame, once.
    plain(plain(root));
    EXPECT_FALSE(AnimationUtil::animate(root, "Win", count));
    // A null target also owes the callback. Two failed calls queue two callbacks, so one frame
    // brings the count from 0 to 2 and a further frame adds nothing.
    EXPECT_FALSE(AnimationUtil::animate(nullptr, "Win", count));
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 2);
    frame();
    EXPECT_EQ(calls, 2);

    // The first leaf cannot, the second child can: its completion, and only once.
    calls = 0;
    auto sparks = under<FakeEmitter>(root, "sparks");
    EXPECT_TRUE(AnimationUtil::animate(root, "Win", count));
    frame();
    EXPECT_EQ(calls, 0) << "no call for the next frame when something played";
    sparks->finish();
    // The second finish must go unheard, so the listener has to be dropped after the first
    // completion.
    sparks->finish();
    EXPECT_EQ(calls, 1);

    // A skeleton listens; a container is handed the callback.
    calls = 0;
    auto other = std::make_shared<Sprite>();
    auto skel = under<FakeSkeleton>(other, "skel", std::map<std::string, double>{{"Win", 1}});
    // The two fakes know different names, so "Win" can reach only the skeleton and "Lose" only the
    // container; one completion from each makes two calls.
    auto box = under<FakeContainer>(other, "box", std::set<std::string>{"Lose"});
    ASSERT_TRUE(AnimationUtil::animate(other, "Win", count));
    skel->complete();
    ASSERT_TRUE(AnimationUtil::animate(other, "Lose", count));
    box->complete();
    EXPECT_EQ(calls, 2);
}

TEST_F(AnimateTest, children_added_or_taken_away_while_the_walk_runs_are_not_visited) {
    auto box = under<FakeContainer>(root, "box", std::set<std::string>{"Win"});
    // The emitter is added behind the box during the walk. It must not start, although every match
    // was asked for.
    box->onPlay = [&] { under<FakeEmitter>(root, "late"); };
    EXPECT_TRUE(AnimationUtil::animate(root, "Win", {}, true));
    EXPECT_EQ(journal, Journal{"box.play Win stopping"});

    journal.clear();
    auto gone = under<FakeEmitter>(root, "gone");
    // The children are now box, late and gone, so index 1 is the emitter added by the previous
    // run.
    root->removeChild(root->getChildAt(1));  // the late one
    box->onPlay = [&] { gone->removeFromParent(); };
    EXPECT_TRUE(AnimationUtil::animate(root, "Win", {}, true));
    EXPECT_EQ(journal, Journal{"box.play Win stopping"});
}

TEST(AnimationUtilTest, without_a_scheduler_the_callback_comes_with_the_next_tween_frame) {
    // The fixture would create a scheduler, so this is a plain TEST. The assertion makes sure the
    // fallback to the tween clock is what gets tested.
    ASSERT_EQ(ProcessManager::instance(), nullptr);
    int calls = 0;
    EXPECT_FALSE(AnimationUtil::animate(std::make_shared<Sprite>(), "Win", [&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    TweenClock::global().advance(1.0 / 60);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimateTest, the_duration_is_that_of_the_first_skeleton_depth_first_that_has_the_animation) {
    auto nested = plain(root);
    // "Idle" is the telling entry: this skeleton comes first but gives 0, and the expected value
    // is the 4 of the later one, so a zero does not end the search. "Win" is 1.5 here and 3 later,
    // and the first one counts.
    under<FakeSkeleton>(nested, "deep", std::map<std::string, double>{{"Win", 1.5}, {"Idle", 0}, {"Spin", 0.25}});
    under<FakeSkeleton>(root, "later",
                        std::map<std::string, double>{{"Win", 3}, {"Lose", 2}, {"Idle", 4}, {"Spin", 2}});
    const std::vector<std::pair<std::optional<std::string_view>, double>> rows = {
        {"Win", 1.5}, {"Spin", 0.25}, {"Lose", 2}, {"Idle", 4}, {"Bonus", 0}, {std::nullopt, 0}};
    for (const auto& [name, seconds] : rows) {
        EXPECT_DOUBLE_EQ(AnimationUtil::getAnimationDuration(root, name), seconds) << name.value_or("(none)");
    }
    EXPECT_DOUBLE_EQ(AnimationUtil::getAnimationDuration(nullptr, "Win"), 0);
    EXPECT_DOUBLE_EQ(AnimationUtil::getAnimationDuration(std::make_shared<Quad>(4, 4), "Win"), 0);
}

TEST_F(AnimateTest, stop_reaches_every_kind_below_the_target) {
    under<FakeContainer>(root, "box", std::set<std::string>{"Win"});
    // The skeleton knows no animation at all and is still reset, so stopping does not depend on
    // the names.
    under<FakeSkeleton>(plain(root), "skel", std::map<std::string, double>{});
    under<FakeEmitter>(root, "sparks");
    AnimationUtil::stop(root);
    EXPECT_EQ(journal, (Journal{"box.stop", "skel.reset", "sparks.stop clearing"}));
}

}  // namespace
}  // namespace lumi
