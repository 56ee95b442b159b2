#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

namespace lumi {
namespace {

TEST(LayoutGroupTest, an_anchored_group_fills_the_stage_and_stretches_its_background) {
    auto stage = std::make_shared<Stage>(2048, 1152);
    auto group = std::make_shared<LayoutGroup>();
    auto skin = std::make_shared<Quad>(1, 1, 0x000000);
    group->setBackgroundSkin(skin);
    group->setAnchors(LayoutGroup::Anchors{});
    stage->addChild(group);
    EXPECT_EQ(group->layoutWidth(), 2048);
    EXPECT_EQ(group->layoutHeight(), 1152);
    EXPECT_DOUBLE_EQ(skin->width(), 2048);
    EXPECT_DOUBLE_EQ(skin->height(), 1152);
    EXPECT_EQ(group->getChildIndex(skin.get()), 0) << "the skin lies below the children";
}

TEST(LayoutGroupTest, the_group_follows_a_stage_that_changes_size) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto group = std::make_shared<LayoutGroup>();
    group->setAnchors(LayoutGroup::Anchors{10, 20, 30, 40});
    stage->addChild(group);
    EXPECT_EQ(group->layoutWidth(), 40);
    EXPECT_EQ(group->layoutHeight(), 60);
    EXPECT_EQ(group->x(), 40);
    EXPECT_EQ(group->y(), 10);
    stage->setStageSize(1728, 1296);
    stage->broadcastEnterFrame(1.0 / 60);
    EXPECT_EQ(group->layoutWidth(), 1728 - 60);
    EXPECT_EQ(group->layoutHeight(), 1296 - 40);
}

TEST(LayoutGroupTest, without_anchors_the_explicit_size_holds_and_an_empty_size_hides_the_skin) {
    auto group = std::make_shared<LayoutGroup>();
    auto skin = std::make_shared<Quad>(1, 1);
    group->setBackgroundSkin(skin);
    EXPECT_FALSE(skin->visible());
    group->setLayoutSize(30, 20);
    EXPECT_TRUE(skin->visible());
    EXPECT_DOUBLE_EQ(skin->width(), 30);
    group->setBackgroundSkin(nullptr);
    EXPECT_EQ(group->numChildren(), 0);
}

}  // namespace
}  // namespace lumi
