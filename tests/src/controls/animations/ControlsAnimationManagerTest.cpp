/*
 * Checks the register of named animations, from loading a JSON object of definitions to playing
 * one by name. initialize parses the definitions and records the sorted names and the default,
 * which is the first name in the document. create and playAnimation then look up a definition and
 * make it for a given source. Definitions and names have separate lifetimes: clear drops the
 * definitions, while the names and the default stay until initialize runs again.
 */
#include "controls/animations/ControlsAnimationManager.h"

#include <gtest/gtest.h>

#include "controls/animations/AnimationTween.h"
#include "platform/error/Error.h"
#include "platform/tween/Tween.h"
#include "src/controls/support/AnimationBed.h"

namespace lumi {
namespace {

using testing::AnimationBed;
using testing::raised;

TEST(ControlsAnimationManagerTest, registering_names_the_default_in_document_order_and_sorts_the_list) {
    AnimationBed bed;
    ControlsAnimationManager manager;
    EXPECT_FALSE(manager.isInitialized());
    EXPECT_EQ(manager.numAnimations(), 0u);
    EXPECT_FALSE(manager.defaultAnimation());

    const Value data = AnimationBed::json(R"({"zoom": {"tweenType": "motion.Pause"}, "Bounce": {"tweenType": "motion.Pause"},
                                              "appear": {"tweenType": "motion.Pause", "stopCurrent": false},
                                              "_b": {"tweenType": "motion.Pause"}})");
    manager.initialize(data, &bed.evaluator);
    EXPECT_TRUE(manager.isInitialized());
    EXPECT_EQ(manager.defaultAnimation(), "zoom");
    // Capitals and the underscore sort before small letters: B is 66, _ is 95, a is 97 and z is
    // 122.
    EXPECT_EQ(manager.animationNames(), (std::vector<std::string>{"Bounce", "_b", "appear", "zoom"})) << "character codes";
    EXPECT_EQ(manager.numAnimations(), 4u);
    const auto appear = manager.getAnimation("appear").asHost<AnimationData>();
    ASSERT_TRUE(appear);
    EXPECT_FALSE(appear->stopCurrent());

    // Loading the same object again fails at its first name, and the default survives the failure.
    EXPECT_EQ(raised([&] { manager.initialize(data, &bed.evaluator); }), "Duplicate animation name: zoom");
    EXPECT_EQ(manager.defaultAnimation(), "zoom");

    manager.clear();
    EXPECT_FALSE(manager.hasAnimation("zoom"));
    EXPECT_EQ(manager.numAnimations(), 4u) << "the names stay until the next initialize";
    EXPECT_EQ(manager.defaultAnimation(), "zoom");
    // After clear the names can be registered afresh, and the new list replaces the old four
    // instead of adding to them.
    manager.initialize(AnimationBed::json(R"({"only": {"tweenType": "motion.Pause"}})"), nullptr);
    EXPECT_EQ(manager.animationNames(), std::vector<std::string>{"only"});
    EXPECT_EQ(manager.defaultAnimation(), "only");
}

TEST(ControlsAnimationManagerTest, a_definition_that_does_not_parse_is_raised_and_nothing_of_the_object_is_taken) {
    AnimationBed bed;
    ControlsAnimationManager manager;
    // "good" comes first and is valid, yet it is not kept either: one bad definition rejects the
    // whole object.
    EXPECT_EQ(raised([&] {
                  manager.initialize(AnimationBed::json(R"({"good": {"tweenType": "motion.Pause"},
                                                            "bad": {"tweenType": "Motion.Pause"}})"),
                                     nullptr);
              }),
              "Unknown tween type (case-sensitive): Motion.Pause");
    EXPECT_FALSE(manager.hasAnimation("good"));
    EXPECT_FALSE(manager.isInitialized());
}

TEST(ControlsAnimationManagerTest, plays_make_the_named_definition_and_an_undefined_name_makes_none) {
    AnimationBed bed;
    ControlsAnimationManager manager;
    manager.initialize(AnimationBed::json(R"({"fade": {"tweenType": "motion.Tween", "target": "A", "duration": 0.5,
                                                       "alpha": 0}})"),
                       &bed.evaluator);
    auto a = bed.add("A");
    EXPECT_FALSE(manager.create("missing", bed.source()));
    EXPECT_FALSE(manager.playAnimation("missing", bed.source()));

    // Made with no source, the definition is marked paused; a play still plays it.
    auto paused = manager.create("fade", {});
    ASSERT_TRUE(paused);
    EXPECT_TRUE(paused->paused());
    // The alpha passed here takes the place of the 0 in the definition, which is why the fade ends
    // at 0.5.
    auto played = manager.playAnimation("fade", bed.source(), AnimationBed::json(R"({"alpha": 0.5})"));
    ASSERT_TRUE(played);
    EXPECT_FALSE(played->paused());
    bed.advance(0.6);
    EXPECT_DOUBLE_EQ(a->alpha(), 0.5);
}

}  // namespace
}  // namespace lumi
