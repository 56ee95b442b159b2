#include "screen/context/ScreenStartupBindings.h"

#include <gtest/gtest.h>

#include "core/signals/BaseSignal.h"
#include "core/view/DisplayFactories.h"
#include "platform/reflect/ReflectRegistry.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/LoadingView.h"
#include "screen/view/ScreenServices.h"
#include "src/core/context/SceneGameContextFixture.h"

namespace lumi {
namespace {

class TitleScreen : public BaseLayoutView {
public:
    TitleScreen() { setName("Title"); }
};

class ScreenStartupBindingsTest : public SceneGameContextTest {
protected:
    void TearDown() override {
        SceneGameContextTest::TearDown();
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

TEST_F(ScreenStartupBindingsTest, the_session_steps_make_the_real_loading_screen_and_it_gets_its_mediator) {
    auto& c = make();
    addScreenStartupBindings(c);
    c.startup();
    frame();
    frame();
    auto screen = std::dynamic_pointer_cast<LoadingView>(c.injector()->get<DisplayFactories>()->make("LoadingView", *c.injector()));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(c.mediatorMap().hasMapping<LoadingView>());
    root->addChild(screen);
    EXPECT_TRUE(c.mediatorMap().hasMediator(screen));
    screen->dispose();
}

}  // namespace
}  // namespace lumi
