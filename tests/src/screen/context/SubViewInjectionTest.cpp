/*
 * Checks that a LayoutSubView is not injected when made, but is as soon as it goes under the root
 * of a started context, without waiting for a frame.
 */
#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "screen/context/ScreenStartupBindings.h"
#include "screen/view/LayoutSubView.h"
#include "screen/view/ScreenServices.h"
#include "src/core/context/SceneGameContextFixture.h"

namespace lumi {
namespace {

class SubViewInjectionTest : public SceneGameContextTest {
protected:
    void TearDown() override {
        SceneGameContextTest::TearDown();
        ScreenServices::reset();
    }
};

TEST_F(SubViewInjectionTest, a_sub_view_put_under_the_root_after_start_up_is_injected_and_makes_its_scheduler) {
    auto& c = make();
    addScreenStartupBindings(c);
    c.startup();
    frame();
    frame();
    auto view = std::make_shared<LayoutSubView>();
    view->setName("Spinner");
    EXPECT_FALSE(view->injected());
    root->addChild(view);
    EXPECT_TRUE(view->injected());
    ASSERT_NE(view->processManager(), nullptr);
    // Looking up the view's scheduler name in the context's ProcessManager gives the same object,
    // so the scheduler is registered there and not private to the view.
    EXPECT_EQ(c.injector()->get<ProcessManager>()->getMiniProcessManager(view->processManagerName()),
              view->processManager());
    view->dispose();
}

}  // namespace
}  // namespace lumi
