/*
 * Checks how a layout group sizes itself and its children, on a stage where changes wait for the
 * next validation pass. The tests set up a tree, run a pass, change something and run another,
 * comparing positions and sizes in between. Probe controls stand in for real children, with a
 * measured size the test can set and a log that shows whether they were drawn.
 */
#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/AnchorLayoutData.h"
#include "ProbeControl.h"

namespace lumi::ui {
namespace {

using testing::ProbeControl;
using testing::validatePass;

// A group that fills whatever holds it: the layout data pins its own four edges at distance 0,
// while the layout places its children.
std::shared_ptr<LayoutGroup> anchoredRoot() {
    auto root = std::make_shared<LayoutGroup>();
    root->setLayout(std::make_shared<AnchorLayout>());
    root->setLayoutData(std::make_shared<AnchorLayoutData>(0, 0, 0, 0));
    return root;
}

TEST(LayoutGroupTest, a_child_anchored_on_four_edges_fills_the_root_and_follows_a_stage_resize) {
    auto stage = std::make_shared<Stage>(1280, 720);
    auto root = anchoredRoot();
    auto child = std::make_shared<ProbeControl>();
    child->setLayoutData(std::make_shared<AnchorLayoutData>(0, 0, 0, 0));
    root->addChild(child);
    stage->addChild(root);
    validatePass(*stage);
    EXPECT_EQ(child->x(), 0);
    EXPECT_EQ(child->y(), 0);
    EXPECT_EQ(child->width(), 1280);
    EXPECT_EQ(child->height(), 720);
    // Only marks work to be done. The pass that follows resizes the root first to 1024 by 768, and
    // the child anchored to it takes the same size.
    stage->setStageSize(1024, 768);
    EXPECT_EQ(child->width(), 1280) << "nothing moves before the next validation";
    validatePass(*stage);
    EXPECT_EQ(root->width(), 1024);
    EXPECT_EQ(child->width(), 1024);
    EXPECT_EQ(child->height(), 768);
}

TEST(LayoutGroupTest, the_background_skin_lies_below_the_children_stretched_and_the_content_clips) {
    auto stage = std::make_shared<Stage>(400, 300);
    auto group = std::make_shared<LayoutGroup>();
    auto skin = std::make_shared<Quad>(1, 1, 0x000000);
    auto child = std::make_shared<ProbeControl>();
    child->setPosition(30, 40);
    group->addChild(child);
    // Set after the child was added, yet the skin has to end up at index 0, or it would cover the
    // child.
    group->setBackgroundSkin(skin);
    group->setClipContent(true);
    stage->addChild(group);
    validatePass(*stage);
    EXPECT_EQ(group->getChildIndex(skin.get()), 0);
    // The child measures 10 by 20 at (30, 40), so the group reaches 40 across and 60 down. The
    // skin and the clip rectangle take the same size.
    EXPECT_EQ(group->width(), 40) << "without a layout the group covers its children from its origin";
    EXPECT_EQ(group->height(), 60);
    EXPECT_DOUBLE_EQ(skin->width(), 40);
    ASSERT_TRUE(group->clipRect());
    EXPECT_EQ(group->clipRect()->height, 60);
    // A plain field, so the control does not notice the write and has to be invalidated by hand.
    // The new width is 30 + 100 = 130.
    child->measuredW = 100;
    child->invalidate("size");
    validatePass(*stage);
    EXPECT_EQ(group->width(), 130) << "a child's resize lays the group out again";
}

TEST(LayoutGroupTest, a_layout_and_layout_data_handed_to_another_group_work_there) {
    auto stage = std::make_shared<Stage>(1000, 500);
    auto built = std::make_shared<LayoutGroup>();
    auto layout = std::make_shared<AnchorLayout>();
    built->setLayout(layout);
    built->setLayoutData(std::make_shared<AnchorLayoutData>(10, 10, 10, 10));
    auto host = anchoredRoot();
    auto subView = std::make_shared<LayoutGroup>();
    host->addChild(subView);
    stage->addChild(host);
    auto item = std::make_shared<ProbeControl>();
    auto data = std::make_shared<AnchorLayoutData>();
    data->setPercentWidth(50);
    item->setLayoutData(data);
    subView->addChild(item);
    // The same two objects now serve both groups, and they arrive after the new group is already
    // on the stage. Its margins of 10 leave 1000 - 20 = 980, and half of that is the item's 490.
    subView->setLayout(built->layout());
    subView->setLayoutData(built->layoutData());
    validatePass(*stage);
    EXPECT_EQ(subView->x(), 10);
    EXPECT_EQ(subView->width(), 980);
    EXPECT_EQ(item->width(), 490);
}

TEST(LayoutGroupTest, a_disposed_group_is_not_laid_out_and_its_children_are_disposed) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto group = anchoredRoot();
    auto child = std::make_shared<ProbeControl>();
    group->addChild(child);
    stage->addChild(group);
    // Leaves validation pending at the moment of disposal, so the pass below has to skip the
    // group. The empty log of the child shows it was never drawn.
    group->invalidate();
    group->dispose();
    validatePass(*stage);
    EXPECT_TRUE(child->isDisposed());
    EXPECT_TRUE(child->log.empty());
}

}  // namespace
}  // namespace lumi::ui
