/*
 * Checks how the arguments of a play step turn into a slot screen. The first test covers the
 * reading of the initial stop from loosely typed values, where one bad entry voids the whole list.
 * The second registers the screens, makes one by class name and reads the arguments back from the
 * view.
 */
#include <gtest/gtest.h>

#include "core/view/DisplayFactories.h"
#include "platform/inject/Injector.h"
#include "platform/reflect/QualifiedClassName.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "slotscreen/context/SlotScreenStartupBindings.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

Value list(std::initializer_list<Value> entries) {
    auto a = Array::make();
    for (const Value& v : entries) a->push(v);
    return Value(a);
}

TEST(SlotScreenStartupBindingsTest, the_initial_stop_is_read_from_a_list_or_a_text_and_a_malformed_one_gives_none) {
    using Stops = std::vector<int32_t>;
    EXPECT_EQ(slotScreenInitialStop(list({Value(3), Value(1), Value(4)})), (Stops{3, 1, 4}));
    // Entries may differ in type as long as each stands for a whole number: 3.0 gives 3 and the
    // text "1" gives 1.
    EXPECT_EQ(slotScreenInitialStop(list({Value(3.0), Value("1")})), (Stops{3, 1}));
    EXPECT_EQ(slotScreenInitialStop(Value("3, 1,4")), (Stops{3, 1, 4}));
    EXPECT_EQ(slotScreenInitialStop(Value::null()), Stops{});
    EXPECT_EQ(slotScreenInitialStop(Value()), Stops{});
    EXPECT_EQ(slotScreenInitialStop(Value("")), Stops{});
    // The valid 3 is dropped together with the bad entry, so a caller cannot tell a malformed list
    // from an absent one: both come out empty.
    EXPECT_EQ(slotScreenInitialStop(list({Value(3), Value(1.5)})), Stops{}) << "no whole number";
    EXPECT_EQ(slotScreenInitialStop(Value("3,,4")), Stops{});
    EXPECT_EQ(slotScreenInitialStop(list({Value(3), Value("x")})), Stops{});
}

TEST(SlotScreenStartupBindingsTest, the_default_and_the_demo_class_names_make_the_slot_screen_from_the_play_steps_arguments) {
    DisplayFactories views;
    ReflectRegistry registry;
    registerSlotScreens(views, &registry);
    auto injector = Injector::create();
    auto arguments = Object::make();
    arguments->set("specId", Value(7));
    arguments->set("theme", Value("Lucky Reels"));
    arguments->set("initialStop", list({Value(3), Value(1), Value(4), Value(1), Value(5)}));
    for (const char* name : {"view.slots.SlotsTemplateView", "view.slots.LuckyStarView"}) {
        SCOPED_TRACE(name);
        auto screen = std::dynamic_pointer_cast<SlotsTemplateView>(views.make(name, *injector, Value(arguments)));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->specId(), 7);
        EXPECT_EQ(screen->name(), "Lucky Reels");
        EXPECT_EQ(screen->initialStop(), (std::vector<int32_t>{3, 1, 4, 1, 5}));
        // The lookup back from type to name gives the default name even for a screen made under
        // the demo name, since both names make the same class.
        EXPECT_EQ(qualifiedClassName(typeid(*screen), &registry), "view.slots.SlotsTemplateView");
    }
}

}  // namespace
}  // namespace lumi
