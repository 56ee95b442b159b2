/*
 * Builds the container through a ReflectRegistry alone, as an untyped Value, and drives it with
 * string names for the class, its properties and its operations. The same Value is then cast to
 * the C++ type, so that what went in by name can be compared with what the object's own accessors
 * return. The closing part calls the operations by name and checks which members are left out of
 * the registry.
 */
#include "controls/util/ControlsContainerClasses.h"

#include <gtest/gtest.h>

#include "controls/ui/controls/AnimatedDisplayObjectContainer.h"
#include "platform/display/DisplayClasses.h"
#include "platform/reflect/ReflectGroup.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/ui/UiClasses.h"
#include "platform/value/Array.h"

namespace lumi {
namespace {

// Layouts make the container by name and set it up; timelines call what it registers.
TEST(ControlsContainerClassesTest, the_container_is_made_and_set_up_by_name) {
    ReflectRegistry registry;
    registerDisplayClasses(registry);
    ui::registerUiClasses(registry);
    registerControlsContainerElements(registry);
    // Only a problem that mentions this class fails the test; one about another registered class
    // passes unnoticed here.
    for (const std::string& problem : registry.problems())
        EXPECT_EQ(problem.find("AnimatedDisplayObjectContainer"), std::string::npos) << problem;

    auto made = registry.create(kLayoutElements, "ui.controls.AnimatedDisplayObjectContainer");
    ASSERT_TRUE(made.ok()) << made.message();
    const Value box = made.value();
    EXPECT_TRUE(registry.isKindOf(box, "control.controls.LayoutGroup")) << "a layout group for layouts";
    auto names = Array::make();
    names->push(Value("Intro"));
    names->push(Value("Outro"));
    EXPECT_TRUE(registry.setProperty(box, "names", Value(names)).ok());
    EXPECT_TRUE(registry.setProperty(box, "startPlaying", Value("Intro")).ok());
    EXPECT_TRUE(registry.setProperty(box, "queuedAnimation", Value("Outro")).ok());
    EXPECT_TRUE(registry.setProperty(box, "when", Value("Btn.touch")).ok());
    // Null is accepted as a name and must read back as null further down, not as an empty string.
    EXPECT_TRUE(registry.setProperty(box, "processManagerName", Value::null()).ok());
    // The cast reaches the same object the registry wrote to, and the assertion guards the
    // dereferences that follow.
    auto typed = registry.cast<controls::AnimatedDisplayObjectContainer>(box);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->names(), (std::vector<std::string>{"Intro", "Outro"}));
    EXPECT_EQ(typed->startPlaying(), "Intro");
    EXPECT_EQ(typed->queuedAnimation(), "Outro");
    EXPECT_EQ(typed->when(), "Btn.touch");
    EXPECT_TRUE(registry.getProperty(box, "processManagerName").value().isNull());
    // The id is compared with the object's own value, so the test does not depend on which number
    // it was given.
    EXPECT_EQ(registry.getProperty(box, "instanceId").value().asNumber(), typed->instanceId());
    EXPECT_FALSE(registry.setProperty(box, "instanceId", Value(9)).ok()) << "read-only";

    // Off the stage the operations do nothing, and say so by no failure.
    for (const char* operation : {"play", "playQueued", "playAll", "stop", "onComplete"})
        EXPECT_TRUE(registry.callOperation(box, operation, {}).ok()) << operation;
    EXPECT_EQ(registry.callOperation(box, "isPlaying", {}).value().asBool(), false);
    EXPECT_EQ(registry.callOperation(box, "hasAnimation", {}).value().asBool(), false);
    EXPECT_FALSE(registry.hasMember(box, "dispose")) << "timelines cannot dispose it";
    EXPECT_FALSE(registry.hasMember(box, "forceAnimationData"));
}

}  // namespace
}  // namespace lumi
