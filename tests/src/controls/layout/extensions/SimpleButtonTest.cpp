/*
 * Checks that a button whose look comes from textures hands its textures and drawing settings to
 * its skin, and that the skin then shows the texture of the button's current state. Each test
 * fills a control through its setters, reads the values back from the skin, then validates once
 * and changes the state to see the shown texture change. A toggle variant adds the selected states
 * in the same way. The fixture supplies one texture per state and silences the kit's report sink
 * while a test runs.
 */
#include "controls/layout/extensions/SimpleButton.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/layout/extensions/SimpleToggleButton.h"
#include "platform/display/DisplayFilter.h"
#include "platform/display/Quad.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "platform/ui/KitReport.h"
#include "platform/ui/TextRenderer.h"

namespace lumi {
namespace {

// Each call builds a new root and a new texture, so comparing shared pointers tells any two of
// them apart; the differing sizes are not what the checks rely on.
std::shared_ptr<Texture> texture(int w, int h) { return std::make_shared<Texture>(std::make_shared<TextureRoot>(w, h)); }

struct PassFilter : DisplayFilter {
    void drawFiltered(const DisplayObject&, Painter&) const override {}
};

// Keeps the kit's warnings (a skin without a texture yet) off the output.
class SimpleButtonTest : public ::testing::Test {
protected:
    // setSink hands back the sink it replaces. The destructor puts that one back, so a quiet sink
    // does not leak into tests that run later in the same process.
    SimpleButtonTest() { old = ui::KitReport::setSink([](std::string_view, bool) {}); }
    ~SimpleButtonTest() override { ui::KitReport::setSink(std::move(old)); }
    ui::KitReport::Sink old;
    std::shared_ptr<Texture> up = texture(40, 20), down = texture(41, 20), hover = texture(42, 20),
                             disabled = texture(43, 20), selected = texture(44, 20), downSelected = texture(45, 20),
                             hoverSelected = texture(46, 20), disabledSelected = texture(47, 20);
};

TEST_F(SimpleButtonTest, the_textures_and_drawing_settings_reach_the_skin_which_follows_the_buttons_state) {
    auto b = std::make_shared<SimpleButton>();
    EXPECT_EQ(b->defaultSkin(), b->skin());
    b->setDefaultTexture(up);
    b->setDownTexture(down);
    b->setHoverTexture(hover);
    b->setDisabledTexture(disabled);
    b->setHFlip(true);
    b->setScale9Grid(Rectangle{2, 2, 30, 10});
    b->setTileGrid(Rectangle{0, 0, 8, 8});
    // The reference stays good for the rest of the test because the button keeps the same skin
    // while textures are set and the state changes.
    const auto& skin = *b->skin();
    EXPECT_EQ(skin.defaultTexture(), up);
    EXPECT_EQ(skin.getTextureForState("down"), down);
    EXPECT_EQ(skin.getTextureForState("hover"), hover);
    EXPECT_EQ(skin.disabledTexture(), disabled);
    EXPECT_EQ(skin.getTextureForState("up"), nullptr) << "the up state has no texture of its own";
    EXPECT_TRUE(skin.hFlip());
    EXPECT_EQ(b->scale9Grid(), (Rectangle{2, 2, 30, 10}));
    EXPECT_EQ(skin.tileGrid(), (Rectangle{0, 0, 8, 8}));
    EXPECT_EQ(b->downTexture(), down);

    // Validation comes before the shown texture is read; the checks above only read stored
    // settings. After setIsEnabled no second validate is needed, as the skin switches to the
    // disabled texture at once.
    b->validate();
    EXPECT_EQ(skin.texture(), up) << "the up state shows the default texture";
    b->setIsEnabled(false);
    EXPECT_EQ(skin.texture(), disabled) << "the skin follows its button's state";
}

// The button and its base both answer filter, mask and blendMode. Asked as a SimpleButton it gives
// the skin's values, and asked through a DisplayObject reference it gives its own, which must stay
// at their defaults.
TEST_F(SimpleButtonTest, blend_mode_filter_and_mask_apply_to_the_skin_alone) {
    auto b = std::make_shared<SimpleButton>();
    b->setDefaultTexture(up);
    b->setLabel("Buy");
    auto filter = std::make_shared<PassFilter>();
    auto mask = std::make_shared<Quad>(10, 10);
    b->setFilter(filter);
    b->setMask(mask);
    b->setBlendMode(BlendMode::Add);
    b->validate();

    EXPECT_EQ(b->skin()->filter(), filter);
    EXPECT_EQ(b->skin()->mask(), mask);
    EXPECT_EQ(b->skin()->blendMode(), BlendMode::Add);
    EXPECT_EQ(b->filter(), filter) << "reading answers the skin's";
    EXPECT_EQ(b->mask(), mask);
    EXPECT_EQ(b->blendMode(), BlendMode::Add);
    // The button itself, and so its label, is neither filtered nor masked and blends as usual.
    const DisplayObject& plain = *b;
    EXPECT_EQ(plain.filter(), nullptr);
    EXPECT_EQ(plain.mask(), nullptr);
    EXPECT_EQ(plain.blendMode(), BlendMode::Auto);
    // The label checks run only when a text renderer exists; without one the block is skipped and
    // the test still passes.
    if (const auto& label = b->labelTextRenderer()) {
        EXPECT_EQ(label->filter(), nullptr);
        EXPECT_EQ(label->mask(), nullptr);
    }
}

TEST_F(SimpleButtonTest, a_simple_toggle_adds_the_selected_textures) {
    auto t = std::make_shared<SimpleToggleButton>();
    t->setDefaultTexture(up);
    t->setSelectedTexture(selected);
    t->setDownAndSelectedTexture(downSelected);
    t->setHoverAndSelectedTexture(hoverSelected);
    t->setDisabledAndSelectedTexture(disabledSelected);
    // Both the plain disabled texture and the disabled-and-selected one are set, so the last check
    // proves that the combined state wins over the plain one.
    t->setDisabledTexture(disabled);
    const auto& skin = *t->skin();
    EXPECT_EQ(skin.selectedTexture(), selected);
    EXPECT_EQ(skin.getTextureForState("downAndSelected"), downSelected);
    EXPECT_EQ(skin.getTextureForState("hoverAndSelected"), hoverSelected);
    EXPECT_EQ(skin.getTextureForState("disabledAndSelected"), disabledSelected);
    EXPECT_EQ(t->hoverAndSelectedTexture(), hoverSelected);

    t->validate();
    EXPECT_EQ(skin.texture(), up);
    t->setIsSelected(true);
    EXPECT_EQ(skin.texture(), selected);
    t->setIsEnabled(false);
    EXPECT_EQ(skin.texture(), disabledSelected);
}

}  // namespace
}  // namespace lumi
