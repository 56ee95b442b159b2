#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "controls/layout/extensions/ImageSkin.h"
#include "controls/layout/extensions/SimpleButton.h"
#include "controls/layout/extensions/SimpleToggleButton.h"
#include "platform/app/FrameDriver.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "support/GoldenImage.h"

namespace lumi {
namespace {

constexpr uint32_t RED = 0xFFE03030;

// 64 x 64: a red block in the top-left corner and a yellow arrow pointing right, on nothing.
std::shared_ptr<Texture> arrow() {
    PixelBuffer pixels(64, 64, 0);
    pixels.fillRect(0, 0, 12, 12, RED);
    for (int x = 16; x < 56; ++x)
        for (int y = 0; y < 64; ++y)
            if (std::abs(y - 32) <= (56 - x) / 2) pixels.setPixel(x, y, 0xFFF0D040);
    auto root = std::make_shared<TextureRoot>(64, 64);
    root->upload(std::move(pixels));
    return std::make_shared<Texture>(root);
}

std::shared_ptr<Texture> plain(uint32_t argb) {
    auto root = std::make_shared<TextureRoot>(16, 16);
    root->fill(argb);
    return std::make_shared<Texture>(root);
}

bool reddish(uint32_t argb) { return ((argb >> 16) & 0xFF) > 180 && ((argb >> 8) & 0xFF) < 90; }

// Mirrored 51 x 51 arrow skins (plain, across, down, both) over frames of their area, and
// simple buttons drawn by their skins (up, disabled, mirrored, a selected toggle), by the
// offscreen renderer, compared with the committed picture (LUMI_UPDATE_GOLDEN=1 writes it anew).
TEST(ButtonSkinGoldenTest, mirrored_skins_stay_on_their_area_and_simple_buttons_show_their_state_textures) {
    ApplicationConfig config;
    config.stageWidth = 320;
    config.stageHeight = 150;
    config.stageColor = 0x202840;
    FrameDriver driver(config, true);
    Stage& stage = driver.stage();
    const auto texture = arrow();

    const struct {
        bool h, v;
    } flips[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (int i = 0; i < 4; ++i) {
        const double x = 15 + i * 75, y = 15;
        auto frame = std::make_shared<Quad>(51, 51, 0x404858);
        frame->setPosition(x, y);
        stage.addChild(frame);
        auto skin = std::make_shared<ImageSkin>(texture);
        skin->setPosition(x, y);
        skin->setWidth(51);
        skin->setHeight(51);
        skin->setHFlip(flips[i].h);
        skin->setVFlip(flips[i].v);
        stage.addChild(skin);
    }

    auto up = std::make_shared<SimpleButton>();
    up->setDefaultTexture(plain(0xFF3A7BD5));
    up->setDisabledTexture(plain(0xFF777777));
    auto disabled = std::make_shared<SimpleButton>();
    disabled->setDefaultTexture(plain(0xFF3A7BD5));
    disabled->setDisabledTexture(plain(0xFF777777));
    disabled->setIsEnabled(false);
    auto mirrored = std::make_shared<SimpleButton>();
    mirrored->setDefaultTexture(texture);
    mirrored->setHFlip(true);
    auto toggle = std::make_shared<SimpleToggleButton>();
    toggle->setDefaultTexture(plain(0xFF3A7BD5));
    toggle->setSelectedTexture(plain(0xFF30B050));
    toggle->setIsSelected(true);
    std::shared_ptr<ui::Button> buttons[] = {up, disabled, mirrored, toggle};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setSize(60, 45);
        buttons[i]->setPosition(15 + i * 75, 90);
        stage.addChild(buttons[i]);
    }
    driver.advance(1.0 / 60);
    const PixelBuffer frame = driver.snapshot();
    ASSERT_FALSE(frame.empty());

    // The red corner lands in the mirrored corner of the same 51 x 51 area.
    const int corner[4][2] = {{3, 3}, {47, 3}, {3, 47}, {47, 47}};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const uint32_t p = frame.pixel(15 + i * 75 + corner[j][0], 15 + corner[j][1]);
            EXPECT_EQ(reddish(p), i == j) << "skin " << i << " corner " << j;
        }
    }
    // The mirrored button shows its block at the top right of its own area.
    EXPECT_TRUE(reddish(frame.pixel(15 + 2 * 75 + 56, 93)));
    EXPECT_FALSE(reddish(frame.pixel(15 + 2 * 75 + 3, 93)));

    testing::expectMatchesGolden(frame, "src/controls/layout/extensions/golden/button_skins.png");
}

}  // namespace
}  // namespace lumi
