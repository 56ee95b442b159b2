/*
 * Starts a context with the chip spin bindings and checks that the overlay is paired with a
 * mediator, that its layout class is registered and that the display factory makes it by name. The
 * overlay is a single shared instance, so a second attempt throws and leaves the first in place.
 * The pairing appears when the casino wiring runs, while the factory is used after start-up and
 * two frames.
 */
#include "lobby/context/ChipSpinBindings.h"

#include <gtest/gtest.h>

#include "core/context/MobileSceneGameContext.h"
#include "core/view/DisplayFactories.h"
#include "core/view/IChipSpinView.h"
#include "lobby/view/ChipSpinView.h"
#include "platform/error/Error.h"
#include "platform/reflect/ReflectRegistry.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/ScreenServices.h"
#include "src/core/context/SceneGameContextFixture.h"

namespace lumi {
namespace {

class ChipSpinBindingsTest : public SceneGameContextTest {
protected:
    // The context is dropped before the base fixture whose root and runtime it was built from. The
    // static state is cleared too, since it would carry over into the next test.
    void TearDown() override {
        IChipSpinView::setInstance({});
        wired.reset();
        SceneGameContextTest::TearDown();
        ScreenServices::reset();
        BaseLayoutView::resetSharedState();
    }
    std::shared_ptr<WiredContext> wired;
};

TEST_F(ChipSpinBindingsTest, the_casino_wiring_pairs_the_overlay_and_step_0_makes_the_one_overlay_by_name) {
    wired = std::make_shared<WiredContext>(root, runtime(), false);
    ChipSpinBindings::add(*wired);
    // Adding the bindings pairs nothing yet. The check before casinoWiring shows that the mapping
    // comes from that call.
    EXPECT_FALSE(wired->mediatorMap().hasMapping<ChipSpinView>());
    wired->casinoWiring();
    EXPECT_TRUE(wired->mediatorMap().hasMapping<ChipSpinView>());
    wired->startup();
    frame();
    frame();
    ASSERT_TRUE(ScreenServices::registry());
    EXPECT_TRUE(ScreenServices::registry()->findClass("layout.extensions.ChipSpin"));

    auto factories = wired->injector()->get<DisplayFactories>();
    ASSERT_TRUE(factories);
    auto made = std::dynamic_pointer_cast<ChipSpinView>(factories->make("ChipSpinView", *wired->injector()));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "ChipSpin");
    // The cast gives the address of the interface part of the view, so the same object is compared
    // through the same type.
    EXPECT_EQ(IChipSpinView::instance().get(), static_cast<IChipSpinView*>(made.get()));
    EXPECT_EQ(ChipSpinView::instance(), made);
    EXPECT_THROW(factories->make("ChipSpinView", *wired->injector()), Error);
    EXPECT_EQ(IChipSpinView::instance().get(), static_cast<IChipSpinView*>(made.get())) << "the first stays";
    made->dispose();
}

}  // namespace
}  // namespace lumi
