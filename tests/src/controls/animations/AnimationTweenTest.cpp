/*
 * Checks how a JSON definition becomes an AnimationTween and what of it reaches the animation made
 * from it. Parsing picks the kind, takes fields such as duration, target and name out, builds the
 * children of a timeline and keeps the other settings as data or as end values. createTween then
 * works from those parts, and can be called again on the same definition. Timing fields are
 * therefore fixed at parse, while expressions and random ranges in the settings are worked out
 * anew for each making. Where the result matters, the tests advance the bed to the tween's end and
 * read the object's properties.
 */
#include "controls/animations/AnimationTween.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "controls/animations/AnimationFunction.h"
#include "controls/animations/AnimationLabel.h"
#include "controls/animations/AnimationSound.h"
#include "core/record/ClassRegistry.h"
#include "platform/error/Error.h"
#include "platform/json/JsonWriter.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "src/controls/support/AnimationBed.h"
#include "src/core/support/RecordingErrorReporter.h"

namespace lumi {
namespace {

using testing::AnimationBed;
using testing::raised;

TEST(AnimationTweenTest, keys_beside_to_join_the_end_values_and_the_fields_are_taken_out) {
    AnimationBed bed;
    auto fade = bed.parse(R"({"tweenType": "motion.Tween", "target": "A", "duration": 0.5, "to": {"alpha": 0},
                              "delay": 0.2, "ease": "Quad.easeOut", "name": "fade", "when": "x > 1"})");
    EXPECT_EQ(fade->type, "motion.Tween");
    EXPECT_EQ(fade->target.asString(), "A");
    EXPECT_EQ(fade->name, "fade");
    EXPECT_DOUBLE_EQ(fade->duration, 0.5);
    EXPECT_TRUE(fade->data.isNullish()) << "no settings of its own beside end values";
    // Once "to" is present, delay and ease move in beside alpha. The name, the duration and "when"
    // do not show up among the end values.
    EXPECT_EQ(json::write(fade->to), R"({"alpha":0,"delay":0.2,"ease":"Quad.easeOut"})");

    auto a = bed.add("A");
    auto made = std::dynamic_pointer_cast<Tween>(fade->createTween(bed.source()));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->form(), Tween::Form::To);
    EXPECT_DOUBLE_EQ(made->duration(), 0.5);
    EXPECT_DOUBLE_EQ(made->delay(), 0.2);
    EXPECT_EQ(made->ease(), *Ease::find("Quad.easeOut"));
    EXPECT_FALSE(made->extended());
    // The delay of 0.2 and the duration of 0.5 together take exactly this long.
    bed.advance(0.7);
    EXPECT_DOUBLE_EQ(a->alpha(), 0);
}

TEST(AnimationTweenTest, the_defaults_of_a_definition) {
    AnimationBed bed;
    auto plain = bed.parse(R"({"tweenType": "motion.Timeline"})");
    EXPECT_DOUBLE_EQ(plain->duration, 1);
    EXPECT_EQ(plain->align, "normal");
    // The default position is kept as text and not as a number, unlike the other timing defaults
    // here.
    EXPECT_EQ(plain->position.asString(), "+=0");
    EXPECT_DOUBLE_EQ(plain->stagger, 0);
    EXPECT_DOUBLE_EQ(plain->timeScale, 1);
    EXPECT_TRUE(plain->stopCurrent());
    EXPECT_TRUE(plain->target.isNullish());
    EXPECT_TRUE(plain->tweens.empty());
    // The flag is on when the key is absent, as above, and off when it is written as false.
    EXPECT_FALSE(bed.parse(R"({"tweenType": "motion.Pause", "stopCurrent": false})")->stopCurrent());
    // Texts that are no numbers (no evaluator to turn them into one) keep the defaults.
    auto unreadable = std::make_shared<AnimationTween>(
        AnimationBed::json(R"({"tweenType": "motion.Timeline", "duration": "soon", "stagger": "wide", "timeScale": "fast"})"));
    EXPECT_DOUBLE_EQ(unreadable->duration, 1);
    EXPECT_DOUBLE_EQ(unreadable->stagger, 0);
    EXPECT_DOUBLE_EQ(unreadable->timeScale, 1);
}

TEST(AnimationTweenTest, the_kind_comes_from_tweenType_before_type_and_must_be_one_of_five_exactly) {
    AnimationBed bed;
    struct Row {
        const char* definition;
        const char* kindOrError;
    };
    // The rows cover four rules. "tweenType" wins over "_type", an empty "_type" counts as absent,
    // and the spelling must match in case. A lone function, sound or label needs no kind, because
    // it is wrapped as the child of a motion.Timeline. An entry in "tweens" with neither a kind
    // nor one of those keys fails the parse of the whole definition.
    const Row rows[] = {
        {R"({"tweenType": "motion.TweenPlus", "_type": "motion.Pause"})", "motion.TweenPlus"},
        {R"({"_type": "motion.TimelinePlus"})", "motion.TimelinePlus"},
        {R"({"_type": "", "tweenType": "motion.Pause"})", "motion.Pause"},
        {R"({"tweenType": "motion.tween"})", "Unknown tween type (case-sensitive): motion.tween"},
        {R"({"_type": "motion.Bezier"})", "Unknown tween type (case-sensitive): motion.Bezier"},
        {R"({"_type": "", "alpha": 1})", "Animation data entry missing 'tweenType' or '_type'"},
        {R"({"duration": 1, "to": {"x": 1}})", "Animation data entry missing 'tweenType' or '_type'"},
        {R"({"tweenType": "motion.Timeline", "tweens": [{"alpha": 0}]})",
         "Animation data entry missing 'tweenType' or '_type'"},
        {R"({"function": "stop"})", "motion.Timeline"},
        {R"({"soundId": "Win"})", "motion.Timeline"},
        {R"({"label": "here"})", "motion.Timeline"},
    };
    for (const Row& row : rows) {
        // This holds either the parsed kind or the error text, so one comparison serves both sorts
        // of row.
        std::string got;
        try {
            got = bed.parse(row.definition)->type;
        } catch (const Error& e) {
            got = e.what();
        }
        EXPECT_EQ(got, row.kindOrError) << row.definition;
    }
    // A tween built without a definition skips the check made at parse. createTween has a check of
    // its own, with different wording, for a kind it cannot make.
    auto made = std::make_shared<AnimationTween>();
    made->type = "motion.Spline";
    EXPECT_EQ(raised([&] { made->createTween(bed.source()); }), "Unsupported tween type: motion.Spline");
}

TEST(AnimationTweenTest, children_are_told_apart_by_their_first_key_and_carry_their_settings) {
    AnimationBed bed;
    // The order of these entries matters, because the checks below reach each child by its index.
    auto timeline = bed.parse(R"J({"tweenType": "motion.Timeline", "target": "A", "tweens": [
        {"label": "top", "time": 0.5},
        {"function": "say", "target": "B", "params": ["hi", 2], "delay": 0.25, "earlyEval": true},
        {"soundId": "(win)", "soundManagerId": "Screen", "stop": true, "delay": 1.5},
        {"tweenType": "motion.Pause", "duration": 2},
        {"label": "x", "function": "ignored"}]})J");
    ASSERT_EQ(timeline->tweens.size(), 5u);
    auto label = std::dynamic_pointer_cast<AnimationLabel>(timeline->tweens[0]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->name, "top");
    EXPECT_DOUBLE_EQ(label->time, 0.5);
    auto call = std::dynamic_pointer_cast<AnimationFunction>(timeline->tweens[1]);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->target.asString(), "B");
    EXPECT_EQ(call->func, "say");
    ASSERT_EQ(call->params.size(), 2u);
    EXPECT_DOUBLE_EQ(call->delay, 0.25);
    EXPECT_TRUE(call->evaluatesEarly());
    // The child holds the address of the evaluator given at parse and not a copy, so the evaluator
    // has to stay alive for as long as the child may use it.
    EXPECT_EQ(call->evaluator, &bed.evaluator);
    auto sound = std::dynamic_pointer_cast<AnimationSound>(timeline->tweens[2]);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->soundManagerId, "Screen");
    // The expression stays as written after parsing; it is resolved to a sound when the animation
    // is made.
    EXPECT_EQ(sound->soundId, "(win)");
    EXPECT_TRUE(sound->stop);
    EXPECT_DOUBLE_EQ(sound->delay, 1.5);
    auto nested = std::dynamic_pointer_cast<AnimationTween>(timeline->tweens[3]);
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->type, "motion.Pause");
    EXPECT_DOUBLE_EQ(nested->duration, 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<AnimationLabel>(timeline->tweens[4])) << "label is the first key looked for";
    for (const auto& child : timeline->tweens) EXPECT_TRUE(child->stopCurrent());

    // A kind-less call keeps its target on the definition and its other keys as settings.
    auto alone = bed.parse(R"({"function": "stop", "target": "C", "delay": 1})");
    ASSERT_EQ(alone->tweens.size(), 1u);
    auto stop = std::dynamic_pointer_cast<AnimationFunction>(alone->tweens[0]);
    ASSERT_TRUE(stop);
    EXPECT_TRUE(stop->target.isNullish());
    EXPECT_EQ(alone->target.asString(), "C");
    // The delay is read from the timeline's own settings here, although it was written beside the
    // function.
    EXPECT_DOUBLE_EQ(alone->data["delay"].asNumber().value_or(0), 1);
    EXPECT_FALSE(stop->evaluatesEarly());
}

TEST(AnimationTweenTest, timing_fields_are_evaluated_once_at_parse_and_other_settings_at_every_making) {
    AnimationBed bed;
    // The first four values feed timing fields and the last one feeds a setting; changing one of
    // each after the parse shows which of them is read again.
    bed.evaluator.values = {{"len", Value(2)}, {"at", Value(0.5)}, {"gap", Value(0.1)}, {"speed", Value(3)},
                            {"fade", Value(0.25)}};
    auto tween = bed.parse(R"J({"tweenType": "motion.Tween", "target": "A", "duration": "(len)", "position": "(at)",
                               "stagger": "(gap)", "timeScale": "(speed)", "alpha": "(fade)"})J");
    EXPECT_DOUBLE_EQ(tween->duration, 2);
    EXPECT_DOUBLE_EQ(tween->position.asNumber().value_or(-1), 0.5);
    EXPECT_DOUBLE_EQ(tween->stagger, 0.1);
    EXPECT_DOUBLE_EQ(tween->timeScale, 3);
    EXPECT_EQ(tween->data["alpha"].asString(), "(fade)") << "kept as written";

    auto a = bed.add("A");
    // If the duration were evaluated again at making, the tween would last 9 s instead of 2.
    bed.evaluator.values["len"] = Value(9);
    auto first = tween->createTween(bed.source(), {}, &bed.evaluator);
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->duration(), 2) << "parsed once";
    EXPECT_DOUBLE_EQ(first->timeScale(), 3) << "set on the made animation";
    // At a time scale of 3 the 2 s tween needs only about 0.67 s of bed time.
    bed.advance(1);  // 3 s of the tween's own time: done
    EXPECT_DOUBLE_EQ(a->alpha(), 0.25);

    bed.evaluator.values["fade"] = Value(0.75);
    tween->createTween(bed.source(), {}, &bed.evaluator);
    bed.advance(1);
    EXPECT_DOUBLE_EQ(a->alpha(), 0.75) << "the changed value shows on the next play";
}

TEST(AnimationTweenTest, a_random_range_is_drawn_for_each_making_and_never_reaches_the_evaluator) {
    AnimationBed bed;
    auto move = bed.parse(R"({"tweenType": "motion.Tween", "target": "A", "duration": 0.1, "x": "[100,200]",
                              "bezier": {"values": [{"x": "[1,2]"}]}})");
    // Only the parsed data is looked at here: the range inside the bezier list is still text.
    EXPECT_EQ(json::write(move->data["bezier"]), R"({"values":[{"x":"[1,2]"}]})") << "nested objects pass untouched";
    auto a = bed.add("A");
    std::set<double> seen;
    // The lower bound may be drawn and the upper one may not. Five makings from one parse give the
    // set below the chance to hold more than one value, which a range drawn at parse could not do.
    for (int i = 0; i < 5; ++i) {
        move->createTween(bed.source(), {}, &bed.evaluator);
        // This is longer than the 0.1 s tween, so x now stands at the drawn end value.
        bed.advance(0.2);
        EXPECT_GE(a->x(), 100);
        EXPECT_LT(a->x(), 200);
        seen.insert(a->x());
    }
    EXPECT_GT(seen.size(), 1u) << "a fresh draw per animation";
    for (const auto& text : bed.evaluator.asked) EXPECT_FALSE(text.starts_with("[")) << text;
}

TEST(AnimationTweenTest, a_random_range_that_is_not_two_numbers_is_left_out_and_reported_once) {
    AnimationBed bed;
    ErrorReportingReset restore;
    auto reporter = RecordingErrorReporter::install();
    // In turn: one number, a text in place of a number, no closing bracket, two empty parts, three
    // numbers and a lone bracket.
    for (const char* range : {"[5]", "[a,9]", "[1,2", "[,]", "[3,4,5]", "["}) {
        auto tween = bed.parse(std::string(R"({"tweenType": "motion.Tween", "target": "A", "duration": 0.1, "y": 7, "x": ")") +
                               range + "\"}");
        auto a = bed.add("A");
        // x starts at a value that none of the ranges mentions, so any use of a half-read range
        // would show.
        a->setX(42);
        for (int i = 0; i < 2; ++i) tween->createTween(bed.source());
        bed.advance(0.2);
        EXPECT_DOUBLE_EQ(a->x(), 42) << range << " moves nothing";
        EXPECT_DOUBLE_EQ(a->y(), 7) << range << " leaves the other settings";
        // The next round adds another "A", and the name must not lead to this one.
        a->removeFromParent();
    }
    // Six texts made twice give twelve makings but six reports. The assertion also has to stop the
    // test before the indexing below if there are fewer.
    ASSERT_EQ(reporter->reports.size(), 6u) << "each text once, though made twice";
    EXPECT_EQ(reporter->reports[0].name, "Animation random range unreadable");
    // The reports come in the order of the list above, so index 1 belongs to the second text.
    EXPECT_NE(reporter->reports[1].message.value_or("").find("[a,9]"), std::string::npos);
}

TEST(AnimationTweenTest, parsing_leaves_the_resource_as_it_was) {
    AnimationBed bed;
    const Value resource = AnimationBed::json(R"J({"tweenType": "motion.Timeline", "target": "A", "when": "x",
        "tweens": [{"tweenType": "motion.Tween", "duration": 0.5, "to": {"alpha": 0}, "ease": "Linear.easeNone"},
                   {"function": "say", "params": ["(w)"]}]})J");
    // Comparing the written text catches a change at any depth, such as a key taken out of a
    // nested tween while parsing.
    const std::string before = json::write(resource);
    auto tween = std::make_shared<AnimationTween>(resource, &bed.evaluator);
    // Without a source the making writes "paused" into the definition's data. If that data were
    // shared with the resource, the mark would appear in its text.
    tween->createTween({});  // marks its own copy paused
    EXPECT_EQ(json::write(resource), before);
}

TEST(AnimationTweenTest, made_from_a_json_text_another_tween_or_by_the_mapper) {
    AnimationBed bed;
    auto text = std::make_shared<AnimationTween>(Value(R"({"tweenType": "motion.Pause", "duration": 3, "name": "p"})"));
    EXPECT_EQ(text->type, "motion.Pause");
    EXPECT_DOUBLE_EQ(text->duration, 3);
    // rfind with position 0 tests for a prefix, so whatever follows it in the message is left
    // open.
    EXPECT_EQ(raised([] { AnimationTween(Value("{not json")); }).rfind("Animation definition is not JSON", 0), 0u);

    // A value that holds a tween gives a new definition with the same fields, not a second pointer
    // to the old one.
    auto copy = std::make_shared<AnimationTween>(Value(text));
    EXPECT_EQ(copy->name, "p");
    EXPECT_DOUBLE_EQ(copy->duration, 3);
    EXPECT_NE(copy, text);

    ClassRegistry records;
    records.add<AnimationTween>();
    const ClassInfo* info = records.find("animation.AnimationTween");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isSubtypeOf(JsonCreator::classInfo()));
    const auto mapped = info->newInstanceFrom(AnimationBed::json(R"({"_type": "motion.TweenPlus", "alpha": 1})"))
                            .asHost<AnimationTween>();
    ASSERT_TRUE(mapped) << "built from the whole raw value, with no evaluator";
    EXPECT_EQ(mapped->type, "motion.TweenPlus");
}

}  // namespace
}  // namespace lumi
