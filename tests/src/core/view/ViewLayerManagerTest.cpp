#include "core/view/ViewLayerManager.h"

#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "platform/error/Error.h"

namespace lumi {
namespace {

class ViewLayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        layers.setRootView(root);
        for (const char* name : {"hidden", "game", "hud"}) layers.addLayer(name);
    }
    std::shared_ptr<Sprite> named(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        return s;
    }

    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    ViewLayerManager layers;
};

TEST_F(ViewLayerManagerTest, layers_stack_in_the_order_added) {
    EXPECT_EQ(layers.layerNames(), (std::vector<std::string>{"hidden", "game", "hud"}));
    ASSERT_EQ(root->numChildren(), 3);
    EXPECT_EQ(root->getChildAt(0)->name(), "hidden");
    EXPECT_EQ(root->getChildAt(2)->name(), "hud");
    EXPECT_TRUE(layers.getLayer("game")->visible());
    EXPECT_FALSE(layers.addLayer("quiet", false)->visible());
    EXPECT_THROW(layers.addLayer("game"), Error);
}

TEST_F(ViewLayerManagerTest, an_unknown_layer_fails_with_its_name) {
    try {
        layers.layerAddChild("X", named("a"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "BaseView.getLayer - Layer ID: X does not exist.");
    }
    EXPECT_THROW(layers.layerGetChildByName("popup", "a"), Error);
    EXPECT_THROW(layers.layerRemoveChildren("popup"), Error);
    EXPECT_THROW(layers.layerRemoveAllExcept("popup", nullptr), Error);
}

TEST_F(ViewLayerManagerTest, children_are_added_found_and_removed_by_range) {
    for (const char* n : {"a", "b", "c", "d"}) layers.layerAddChild("game", named(n));
    EXPECT_EQ(layers.layerGetChildByName("game", "c")->name(), "c");
    EXPECT_EQ(layers.layerGetChildByName("game", "z"), nullptr);
    layers.layerRemoveChildren("game", 1, 2);
    EXPECT_EQ(layers.getLayer("game")->numChildren(), 2);
    EXPECT_EQ(layers.getLayer("game")->getChildAt(1)->name(), "d");
    layers.layerRemoveChildren("game");
    EXPECT_EQ(layers.getLayer("game")->numChildren(), 0);
    layers.layerRemoveChildren("game");  // empty: nothing to do
}

TEST_F(ViewLayerManagerTest, remove_all_except_keeps_one_and_disposes_the_rest_when_asked) {
    auto keep = named("keep");
    auto other = named("other");
    layers.layerAddChild("hud", other);
    layers.layerAddChild("hud", keep);
    layers.layerRemoveAllExcept("hud", keep.get(), Dispose::Yes);
    EXPECT_EQ(layers.getLayer("hud")->numChildren(), 1);
    EXPECT_TRUE(other->isDisposed());
    EXPECT_FALSE(keep->isDisposed());
}

}  // namespace
}  // namespace lumi
