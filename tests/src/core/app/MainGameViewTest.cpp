/*
 * Places the root view on a real Stage and checks its layout, the one-time creation of its
 * context, its handling of the back key and its class-wide state. Reaching the stage is what
 * triggers the context and the key handling, so the tests add the view first and send events
 * afterwards. The value map, class map and context class are shared by all views and have to be
 * reset between tests.
 */
#include "core/app/MainGameView.h"

#include <gtest/gtest.h>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"

namespace lumi {
namespace {

class MainGameViewTest : public ::testing::Test {
protected:
    // One test installs a context factory that captures its local variables by reference; without
    // this reset it would outlive them and could be called by a later test.
    void TearDown() override { MainGameView::resetClassState(); }
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(2048, 1152);
};

TEST_F(MainGameViewTest, fills_the_stage_over_a_black_background) {
    auto view = std::make_shared<MainGameView>();
    stage->addChild(view);
    // Layout is triggered by hand with the VALIDATE event, both here and after the resize, before
    // any size is read.
    stage->dispatchEventWith(Stage::VALIDATE);
    EXPECT_EQ(view->actualWidth(), 2048);
    EXPECT_EQ(view->actualHeight(), 1152);
    ASSERT_TRUE(view->backgroundSkin());
    EXPECT_DOUBLE_EQ(view->backgroundSkin()->width(), 2048);
    EXPECT_DOUBLE_EQ(view->backgroundSkin()->height(), 1152);
    stage->setStageSize(1024, 768);
    stage->dispatchEventWith(Stage::VALIDATE);
    EXPECT_EQ(view->actualWidth(), 1024) << "the root follows the stage's size";
    EXPECT_DOUBLE_EQ(view->backgroundSkin()->height(), 768);
}

TEST_F(MainGameViewTest, makes_the_composition_root_once_on_reaching_the_stage) {
    int made = 0;
    std::shared_ptr<MainGameView> seen;
    // The factory is replaced before the view is added, because adding it is what calls create.
    // The view only has to hold what is returned, so a pointer to an int will do.
    MainGameView::sceneContextClass().create = [&](const std::shared_ptr<MainGameView>& view) {
        ++made;
        seen = view;
        return std::make_shared<int>(1);
    };
    auto view = std::make_shared<MainGameView>();
    EXPECT_EQ(made, 0);
    stage->addChild(view);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(seen, view);
    EXPECT_TRUE(view->context());
    // Leaving the stage and coming back must keep the first context, so the count stays at 1.
    stage->removeChild(view);
    stage->addChild(view);
    EXPECT_EQ(made, 1);
}

TEST_F(MainGameViewTest, swallows_the_back_key_down_and_up_and_lets_other_keys_pass) {
    auto view = std::make_shared<MainGameView>();
    stage->addChild(view);
    int later = 0;
    // These listeners join after the view is on the stage. Their count staying at 0 for the back
    // key shows that the event is stopped, not just marked as prevented.
    stage->addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [&](KeyboardEvent&) { ++later; });
    stage->addEventListener<KeyboardEvent>(KeyboardEvent::KEY_UP, [&](KeyboardEvent&) { ++later; });
    for (auto type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP}) {
        KeyboardEvent back(type, KeyCode::BACK);
        EXPECT_FALSE(stage->dispatchKey(back)) << "default prevented";
    }
    EXPECT_EQ(later, 0);
    // Escape serves as the ordinary key: dispatchKey returns true and the key-down listener runs
    // once.
    KeyboardEvent escape(KeyboardEvent::KEY_DOWN, KeyCode::ESCAPE);
    EXPECT_TRUE(stage->dispatchKey(escape));
    EXPECT_EQ(later, 1);
}

TEST_F(MainGameViewTest, the_class_wide_maps_start_empty_with_the_default_context_class) {
    // Both maps are given an entry first, so that finding them empty proves the reset cleared
    // them.
    MainGameView::valueMap().set("x", 1);
    MainGameView::classMap().bind("IA", "A");
    MainGameView::resetClassState();
    EXPECT_TRUE(MainGameView::valueMap().empty());
    EXPECT_EQ(MainGameView::classMap().size(), 0u);
    EXPECT_EQ(MainGameView::sceneContextClass().name, "SceneGameContext");
    MainGameView::classMap().bind("IA", "A");
    MainGameView::classMap().bind("IA", "B");
    EXPECT_EQ(MainGameView::classMap().find("IA"), "B") << "a second binding replaces the first";
    EXPECT_EQ(MainGameView::classMap().size(), 1u);
}

}  // namespace
}  // namespace lumi
