/*
 * Checks that the message box is wired in two stages: add() only registers the work, the mediator
 * mapping appears with casinoWiring(), and the factory can make the view once the context has
 * started.
 */
#include "screen/context/MessageBoxBindings.h"

#include <gtest/gtest.h>

#include "core/context/MobileSceneGameContext.h"
#include "core/model/MessageBoxData.h"
#include "core/view/DisplayFactories.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/MessageBoxView.h"
#include "screen/view/ScreenServices.h"
#include "src/core/context/SceneGameContextFixture.h"

namespace lumi {
namespace {

class MessageBoxBindingsTest : public SceneGameContextTest {
protected:
    void TearDown() override {
        // The context is released first because it was built on the fixture's root and runtime,
        // which the base class then tears down.
        wired.reset();
        SceneGameContextTest::TearDown();
        ScreenServices::reset();
        BaseLayoutView::resetSharedState();
    }
    std::shared_ptr<WiredContext> wired;
};

TEST_F(MessageBoxBindingsTest, the_casino_wiring_pairs_the_box_with_its_mediator_and_step_0_makes_it_with_its_record) {
    wired = std::make_shared<WiredContext>(root, runtime(), false);
    MessageBoxBindings::add(*wired);
    EXPECT_FALSE(wired->mediatorMap().hasMapping<MessageBoxView>());
    wired->casinoWiring();
    EXPECT_TRUE(wired->mediatorMap().hasMapping<MessageBoxView>());
    wired->startup();
    frame();
    frame();

    auto record = std::make_shared<MessageBoxData>();
    record->title = "SORRY!";
    auto factories = wired->injector()->get<DisplayFactories>();
    ASSERT_TRUE(factories);
    auto made = std::dynamic_pointer_cast<MessageBoxView>(
        factories->make("MessageBoxView", *wired->injector(), Value(std::shared_ptr<HostObject>(record))));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "MessageBox");
    EXPECT_EQ(made->layoutName(), "MessageBox_layout");
    EXPECT_EQ(made->messageBoxData(), record);
}

}  // namespace
}  // namespace lumi
