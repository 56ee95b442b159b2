// Making live animations from parsed definitions: timelines and their children, the timing of
// calls and sounds, and the paused mark of a making without a source.
#include <gtest/gtest.h>

#include "controls/animations/AnimationTween.h"
#include "core/record/FunctionValue.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "src/controls/support/AnimationBed.h"
#include "src/controls/support/SoundRecorder.h"

namespace lumi {
namespace {

using testing::AnimationBed;
using testing::Probe;

TEST(AnimationTweenMakeTest, timeline_children_are_placed_by_alignment_and_stagger) {
    struct Row {
        const char* align;
        double stagger;
        std::vector<double> starts;  // of the three children, in order
    };
    // Children of 0.5 s; their own delays are 0.2, 0 and 0.1.
    const Row rows[] = {
        {"sequence", 0.1, {0.2, 0.8, 1.5}},  // 0.1 s between an end and the next start, after each delay
        {"start", 0, {0, 0, 0}},             // all at the position, delays ignored
        {"start", 0.1, {0, 0.1, 0.2}},
        {"normal", 0, {0.2, 0, 0.1}},        // the position plus each one's delay
        {"normal", 0.1, {0.2, 0.1, 0.3}},
        {"bogus", 0, {0.2, 0, 0.1}},         // an unknown alignment is "normal"
    };
    for (const Row& row : rows) {
        AnimationBed bed;
        auto a = bed.add("A");
        // std::to_string writes the stagger with six decimals, such as 0.100000, which is still a
        // valid JSON number.
        const std::string text = std::string(R"({"tweenType": "motion.Timeline", "target": "A", "align": ")") + row.align +
                                 R"(", "stagger": )" + std::to_string(row.stagger) + R"(, "tweens": [
            {"tweenType": "motion.Tween", "duration": 0.5, "x": 10, "delay": 0.2},
            {"tweenType": "motion.Tween", "duration": 0.5, "y": 10},
            {"tweenType": "motion.TweenPlus", "duration": 0.5, "alpha": 0.5, "delay": 0.1}]})";
        auto timeline = std::dynamic_pointer_cast<Timeline>(bed.parse(text)->createTween(bed.source()));
        ASSERT_TRUE(timeline) << row.align;
        std::vector<std::shared_ptr<Tween>> children;
        for (const auto& child : timeline->children(false)) children.push_back(std::dynamic_pointer_cast<Tween>(child));
        ASSERT_EQ(children.size(), 3u);
        // In the last "normal" row with a stagger, y starts at 0.1, before x at 0.2, so an index
        // into the sorted children would not match the order in the definition.
        for (std::size_t i = 0; i < 3; ++i) {
            // Children come sorted by start; find each by the property it moves.
            const char* names[] = {"x", "y", "alpha"};
            for (const auto& child : children) {
                // Each child animates a single property, which makes its first property name
                // enough to identify it. The delay is not listed among the properties.
                if (child->vars().properties.front().name == names[i]) {
                    EXPECT_NEAR(child->startTime(), row.starts[i], 1e-9)
                        << row.align << " " << row.stagger << " child " << i;
                }
            }
        }
    }
}

TEST(AnimationTweenMakeTest, a_position_places_the_children_and_labels_add_nothing) {
    AnimationBed bed;
    bed.add("A");
    auto timeline = std::dynamic_pointer_cast<Timeline>(
        bed.parse(R"({"tweenType": "motion.Timeline", "target": "A", "position": 1.5, "tweens": [
            {"label": "mark", "time": 0.2}, {"tweenType": "motion.Pause", "duration": 0.5}]})")
            ->createTween(bed.source()));
    ASSERT_TRUE(timeline);
    ASSERT_EQ(timeline->numChildren(), 1u);
    EXPECT_DOUBLE_EQ(timeline->children(false).front()->startTime(), 1.5);
    // The pause starts at 1.5 and lasts 0.5, which puts the end of the timeline at 2. The label at
    // 0.2 is neither a child nor a time that can be looked up by name.
    EXPECT_DOUBLE_EQ(timeline->duration(), 2);
    EXPECT_FALSE(timeline->labelTime("mark"));

    // A definition whose only child is a label still yields a timeline. It is empty, but it keeps
    // the repeat count and the extended kind.
    auto onlyLabels = std::dynamic_pointer_cast<Timeline>(
        bed.parse(R"({"tweenType": "motion.TimelinePlus", "repeat": 2, "tweens": [{"label": "a"}]})")->createTween(bed.source()));
    ASSERT_TRUE(onlyLabels);
    EXPECT_EQ(onlyLabels->numChildren(), 0u);
    EXPECT_TRUE(onlyLabels->extended());
    EXPECT_EQ(onlyLabels->repeat(), 2);
}

TEST(AnimationTweenMakeTest, a_call_alone_runs_after_twice_its_delay_and_again_when_played_backwards) {
    AnimationBed bed;
    auto probe = bed.add<Probe>("P");
    auto definition = bed.parse(R"({"function": "say", "target": "P", "params": ["hi"], "delay": 0.5})");
    auto timeline = definition->createTween(bed.source());
    ASSERT_TRUE(timeline);
    bed.advance(1.0);
    EXPECT_TRUE(probe->calls.empty()) << "the delay counts for the timeline and again for the call";
    // The two delays of 0.5 add up to 1.0. Nothing has run at 1.0009 and the call has run at
    // 1.0011, so these small steps pin its moment to just after 1.0.
    bed.advance(0.0009);
    EXPECT_TRUE(probe->calls.empty());
    bed.advance(0.0002);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"hi x1"});
    // The timeline stands just past the call when it turns round, so 0.1 s backwards is enough to
    // cross it a second time.
    timeline->reverse();
    bed.advance(0.1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"hi x1", "hi x1"})) << "passed backwards, called again";
}

TEST(AnimationTweenMakeTest, a_sound_alone_plays_after_twice_its_delay_and_a_stop_child_plays_nothing) {
    AnimationBed bed;
    testing::SoundRecorder sounds;
    auto screen = sounds.screen("Screen");
    bed.parse(R"({"soundId": "Win", "soundManagerId": "Screen", "delay": 1})")->createTween(bed.source());
    // A delay of 1 counted twice gives 2 s: still silent at 1.99, played at 2.01.
    bed.advance(1.99);
    EXPECT_TRUE(sounds.lines.empty());
    bed.advance(0.02);
    EXPECT_EQ(sounds.lines, std::vector<std::string>{"load sfx/win.mp3"});

    sounds.lines.clear();
    bed.parse(R"({"tweenType": "motion.Timeline", "tweens": [{"soundId": "Lose", "soundManagerId": "Screen", "stop": true}]})")
        ->createTween(bed.source());
    bed.advance(0.1);
    EXPECT_TRUE(sounds.lines.empty()) << "a stop child stops instead of playing";

    bed.evaluator.values["sound"] = Value("Lose");
    // The J delimiter is needed because the text contains a closing bracket followed by a quote,
    // which would end a plain raw string early.
    bed.parse(R"J({"tweenType": "motion.Timeline", "tweens": [{"soundId": "(sound)", "soundManagerId": "Screen"}]})J")
        ->createTween(bed.source());
    bed.advance(0.1);
    EXPECT_EQ(sounds.lines, std::vector<std::string>{"load sfx/lose.mp3"}) << "an expression names the sound";
}

TEST(AnimationTweenMakeTest, a_sound_child_of_a_manager_missing_at_making_is_skipped_and_a_manager_gone_plays_nothing) {
    AnimationBed bed;
    testing::SoundRecorder sounds;
    // The definition is parsed once and made twice below. Parsing accepts an unknown manager id;
    // the manager is looked up at each making, so the same definition can give a timeline with or
    // without the sound child.
    auto tween = bed.parse(R"({"tweenType": "motion.Timeline", "tweens": [
        {"soundId": "Win", "soundManagerId": "Later", "delay": 0.5}]})");
    auto timeline = std::dynamic_pointer_cast<Timeline>(tween->createTween(bed.source()));
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->numChildren(), 0u);
    auto later = sounds.screen("Later");
    bed.advance(1);
    EXPECT_TRUE(sounds.lines.empty()) << "skipped, though the manager exists when the time comes";

    // The manager exists now, so this making does get its child.
    timeline = std::dynamic_pointer_cast<Timeline>(tween->createTween(bed.source()));
    EXPECT_EQ(timeline->numChildren(), 1u);
    sounds.global->killMiniSoundManager("Later");
    // The test's own pointer has to go too, or it would keep the killed manager alive and the weak
    // hold would not be put to the test.
    later.reset();
    bed.advance(1);
    EXPECT_TRUE(sounds.lines.empty()) << "held weakly: a manager gone meanwhile is not played on";
}

TEST(AnimationTweenMakeTest, a_making_without_a_source_animates_the_empty_object_paused_and_so_does_every_later_one) {
    AnimationBed bed;
    auto tween = bed.parse(R"({"tweenType": "motion.Tween", "duration": 0.5, "alpha": 0})");
    // An empty source has neither an object nor a function to find one. The making writes "paused"
    // into the definition's own data, which is why the making further down is affected as well.
    auto first = std::dynamic_pointer_cast<Tween>(tween->createTween({}));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->paused());
    ASSERT_EQ(first->targets().size(), 1u);
    EXPECT_EQ(first->targets().front().identity(), TweenTarget::identityOf(AnimationTargets::emptyObject().get()));
    EXPECT_EQ(tween->data["paused"].asBool(), true) << "the mark stays on the definition";

    auto a = bed.add("A");
    auto later = std::dynamic_pointer_cast<Tween>(tween->createTween({a, {}}));
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->paused()) << "a later making with a source starts paused too";
    bed.advance(1);
    // The tween lasts 0.5 s and would have brought alpha to 0 by now had it been running.
    EXPECT_DOUBLE_EQ(a->alpha(), 1);
}

TEST(AnimationTweenMakeTest, a_basic_to_tween_without_its_target_makes_nothing_and_the_extended_kind_still_runs) {
    AnimationBed bed;
    EXPECT_FALSE(bed.parse(R"({"tweenType": "motion.Tween", "target": "missing", "to": {"x": 5}})")->createTween(bed.source()));
    // The time scale is applied to the animation after it is made, so this path also has to cope
    // with there being none.
    EXPECT_FALSE(bed.parse(R"({"tweenType": "motion.Tween", "target": "missing", "timeScale": 2, "to": {"x": 5}})")
                     ->createTween(bed.source()))
        << "nothing made, nothing to speed up";
    auto extended = bed.parse(R"({"tweenType": "motion.TweenPlus", "target": "missing", "to": {"x": 5}, "repeat": 1})")
                        ->createTween(bed.source());
    ASSERT_TRUE(extended);
    EXPECT_TRUE(extended->extended());
    // No duration is given, so the default of 1 s applies, and one repeat makes it 1 + 1 = 2.
    EXPECT_DOUBLE_EQ(extended->totalDuration(), 2);

    auto a = bed.add("A");
    a->setAlpha(0.5);
    // The alpha of 0.8 passed at making replaces the 1 written under "to"; the start values under
    // "from" stay as they are.
    auto fromTo = std::dynamic_pointer_cast<Tween>(
        bed.parse(R"({"tweenType": "motion.Tween", "target": "A", "duration": 1, "from": {"alpha": 0}, "to": {"alpha": 1}})")
            ->createTween(bed.source(), AnimationBed::json(R"({"alpha": 0.8})")));
    ASSERT_TRUE(fromTo);
    EXPECT_EQ(fromTo->form(), Tween::Form::FromTo);
    bed.advance(1.1);
    EXPECT_DOUBLE_EQ(a->alpha(), 0.8) << "vars join the end values";
    auto pause = bed.parse(R"({"tweenType": "motion.Pause", "duration": 0.75})")
                     ->createTween(bed.source(), AnimationBed::json(R"({"timeScale": 2})"));
    ASSERT_TRUE(pause);
    EXPECT_DOUBLE_EQ(pause->duration(), 0.75);
    EXPECT_DOUBLE_EQ(pause->timeScale(), 2) << "a definition's time scale of 1 leaves the settings' own";
}

TEST(AnimationTweenMakeTest, code_given_callbacks_run_and_an_owner_gone_ends_the_animation) {
    AnimationBed bed;
    auto a = bed.add("A");
    int completed = 0;
    auto vars = Object::make();
    // The count goes up only when exactly one argument arrives and it is "done", so the checks on
    // it cover the passing of onCompleteParams as well as the call itself.
    vars->set("onComplete", Value(std::make_shared<FunctionValue>([&](std::span<const Value> args) {
                  completed += int(args.size() == 1 && args[0].asString() == "done");
                  return Value();
              })));
    vars->set("onCompleteParams", AnimationBed::json(R"(["done"])"));
    // The owner's value is of no interest; only its lifetime matters. The test holds it and relies
    // on the copy in source not keeping it alive, since source still exists when owner is reset.
    auto owner = std::make_shared<int>(0);
    AnimationTarget source = bed.source();
    source.owner = owner;
    auto tween = bed.parse(R"({"tweenType": "motion.Tween", "target": "A", "duration": 0.5, "x": 100})");
    tween->createTween(source, Value(vars));
    bed.advance(0.6);
    EXPECT_EQ(completed, 1);
    EXPECT_DOUBLE_EQ(a->x(), 100);

    // The first run left x at 100, so it goes back to 0 to make the second run's progress visible.
    a->setX(0);
    tween->createTween(source, Value(vars));
    // This is half of the 0.5 s. The 0.5 s after the owner is gone would be more than enough to
    // reach 100 and count a second completion.
    bed.advance(0.25);
    owner.reset();
    bed.advance(0.5);
    EXPECT_EQ(completed, 1) << "killed with its owner";
    EXPECT_LT(a->x(), 100);
}

}  // namespace
}  // namespace lumi
