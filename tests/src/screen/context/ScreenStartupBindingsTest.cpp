/*
 * Starts a context with the screen bindings added beforehand, runs two frames, and checks that a
 * screen placed under the root is injected at once, with no further frame. The reflection registry
 * must then also know the listed classes.
 */
#include "screen/context/ScreenStartupBindings.h"

#include <gtest/gtest.h>

#include "core/signals/BaseSignal.h"
#include "platform/reflect/ReflectRegistry.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/ScreenServices.h"
#include "src/core/context/SceneGameContextFixture.h"

namespace lumi {
namespace {

class TitleScreen : public BaseLayoutView {
public:
    // The name is set in the constructor, so it is already there when post-construction builds the
    // signal "Title_Loaded" from it.
    TitleScreen() { setName("Title"); }
};

class ScreenStartupBindingsTest : public SceneGameContextTest {
protected:
    void TearDown() override {
        SceneGameContextTest::TearDown();
        // These two are static state, which would otherwise carry over into the next test.
        ScreenServices::reset();
        BaseLayoutView::resetSharedState();
    }
};

TEST_F(ScreenStartupBindingsTest, every_screen_class_is_injected_when_it_goes_under_the_root_after_the_first_step) {
    auto& c = make();
    addScreenStartupBindings(c);
    c.startup();
    frame();
    frame();
    EXPECT_TRUE(c.viewMap().hasType<BaseLayoutView>());
    auto screen = std::make_shared<TitleScreen>();
    root->addChild(screen);
    EXPECT_TRUE(screen->injected());
    EXPECT_EQ(screen->loadedSignal()->name(), "Title_Loaded") << "its post-construction ran";
    const auto registry = ScreenServices::registry();
    for (const char* cls : {"scene.display.Quad", "scene.text.TextField", "control.controls.Label", "layout.engine.IAssetMediator"})
        EXPECT_TRUE(registry->findClass(cls)) << cls;
    screen->dispose();
}

}  // namespace
}  // namespace lumi
