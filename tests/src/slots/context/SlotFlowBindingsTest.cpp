/*
 * Wires a context by hand and checks what the slot bindings leave in its injector and in the
 * screens' class registry. Casino wiring runs first and must make the logger available; the state
 * classes are expected only after startup() and two frames. The registry is handed to
 * ScreenServices before the context exists, so that the startup step finds this one and the test
 * can inspect it.
 */
#include "slots/context/SlotFlowBindings.h"

#include <gtest/gtest.h>

#include "core/context/MobileSceneGameContext.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/statemachine/StateMachineLogger.h"
#include "screen/view/ScreenServices.h"
#include "slots/context/SlotsStartupBindings.h"
#include "slots/model/FSMLoggerModel.h"
#include "slots/util/statemachine/SlotFlowStateClasses.h"
#include "src/core/context/SceneGameContextFixture.h"

namespace lumi {
namespace {

class SlotFlowBindingsTest : public SceneGameContextTest {
protected:
    void TearDown() override {
        // The context goes first, while the base fixture and the registry it was started with
        // still exist. ScreenServices is static, so a registry left in it would leak into the next
        // test.
        wired.reset();
        SceneGameContextTest::TearDown();
        ScreenServices::reset();
    }
    std::shared_ptr<WiredContext> wired;
};

TEST_F(SlotFlowBindingsTest, one_logger_is_wired_and_the_state_classes_join_the_screens_registry) {
    auto registry = std::make_shared<ReflectRegistry>();
    ScreenServices::setRegistry(registry);
    wired = std::make_shared<WiredContext>(root, runtime(), false);
    addSlotsStartupBindings(*wired);
    wired->casinoWiring();
    const auto logger = wired->injector()->get<FSMLoggerModel>();
    ASSERT_TRUE(logger);
    EXPECT_EQ(wired->injector()->get<StateMachineLogger>(), logger) << "one instance by either type";

    // Casino wiring alone registers no states, so the later hits must come from the startup steps.
    EXPECT_FALSE(registry->hasClass(kSlotFlowStates, "states.slots.SlotsBigWinState"));
    wired->startup();
    frame();
    frame();
    for (const char* name : {"util.statemachine.VTGState", "states.slots.SlotsBaseSpinState",
                             "states.slots.SlotsQuickStopRequestedState", "states.slots.SlotsBigWinState",
                             "states.slots.SlotsShowPaylinesState"})
        EXPECT_TRUE(registry->hasClass(kSlotFlowStates, name)) << name;
    EXPECT_TRUE(registry->problems().empty());
    // The step also adds the slot data models; registering the states again changes nothing.
    const auto size = registry->size();
    registerSlotFlowStateClasses(*registry);
    EXPECT_EQ(registry->size(), size);
}

}  // namespace
}  // namespace lumi
