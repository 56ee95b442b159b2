/*
 * Renders one fixed screen of kit controls and compares it pixel by pixel with a stored picture,
 * allowing for small differences. The controls are built and laid out in a first frame, a touch
 * puts one button into its down state in a second, and only then is the snapshot taken. The
 * snapshot is either written out as the new picture or checked against the decoded old one, first
 * by size and then by colour.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/app/FrameDriver.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/image/ImageCodec.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/ui/BitmapFontTextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Theme.h"
#include "support/FontFixture.h"

namespace lumi::ui {
namespace {

// A small kit screen: buttons up, down and disabled, a bitmap-font label, a device-font label
// and a text input, drawn by the offscreen renderer and compared with the committed picture
// (LUMI_UPDATE_GOLDEN=1 writes it anew; look at it before committing).
TEST(KitScreenGoldenTest, a_small_kit_screen_matches_its_golden_image) {
    auto fonts = std::make_shared<DeviceFonts>();
    // Without the font the text would differ from the picture for reasons that have nothing to do
    // with the kit, so the test is skipped and not failed.
    if (!fonts->fileFor("OpenSans", false)) GTEST_SKIP() << "the theme's font package is not installed";
    Theme theme(fonts);
    ApplicationConfig config;
    config.stageWidth = 400;
    config.stageHeight = 240;
    config.stageColor = 0x202840;
    FrameDriver driver(config, true);
    Stage& stage = driver.stage();

    const uint32_t colours[] = {0x3A7BD5, 0x1D3E6A, 0x777777};
    std::shared_ptr<Button> buttons[3];
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_shared<Button>();
        // Every button gets quads of its own, because a display object can have only one parent at
        // a time.
        b->setDefaultSkin(std::make_shared<Quad>(110, 40, colours[0]));
        b->setSkinForState("down", std::make_shared<Quad>(110, 40, colours[1]));
        b->setSkinForState("disabled", std::make_shared<Quad>(110, 40, colours[2]));
        b->setLabel(i == 0 ? "Up" : i == 1 ? "Down" : "Off");
        // The buttons start at x 15, 140 and 265, which leaves 15 between them at a width of 110.
        b->setPosition(15 + i * 125, 15);
        stage.addChild(b);
        buttons[i] = b;
    }
    buttons[2]->setIsEnabled(false);
    auto bitmap = std::make_shared<Label>();
    // This label alone replaces its text renderer; the next one keeps the default and is styled
    // through its font styles.
    bitmap->setTextRendererFactory([] {
        auto r = std::make_shared<BitmapFontTextRenderer>();
        r->setFonts(lumi::testing::pixelFontRegistry());
        BitmapFontTextFormat f;
        f.fontName = "PixelFont";
        r->setTextFormat(f);
        return r;
    });
    bitmap->setText("AVA BC");
    bitmap->setPosition(15, 75);
    stage.addChild(bitmap);
    auto device = std::make_shared<Label>();
    device->setText("Lumivane Slots");
    TextStyle style;
    style.size = 26;
    style.color = 0xFFD24A;
    style.bold = true;
    device->fontStyles()->setFormat(style);
    device->setPosition(15, 105);
    stage.addChild(device);
    auto input = std::make_shared<TextInput>();
    input->setBackgroundSkin(std::make_shared<Quad>(10, 10, 0xFFFFFF));
    input->setText("abc");
    input->setSize(240, 40);
    input->setPosition(15, 170);
    stage.addChild(input);

    // Lays the screen out before the touch, so the button has its place and size when it is hit.
    driver.advance(1.0 / 60);
    // The second button starts at x 140, so 190 and 35 lie inside it. The touch is never ended,
    // which keeps the button down in the snapshot.
    driver.touch(1, TouchPhase::Began, 140 + 50, 35);  // holds the second button down
    driver.advance(1.0 / 60);
    ASSERT_EQ(buttons[1]->currentState(), "down");
    const PixelBuffer frame = driver.snapshot();
    ASSERT_FALSE(frame.empty());

    const std::string path = std::string(LUMI_SOURCE_DIR) + "/tests/platform/ui/golden/kit_screen.png";
    // Only the presence of the variable is tested, so any value switches to writing, even 0. The
    // run then counts as skipped, since nothing was compared.
    if (std::getenv("LUMI_UPDATE_GOLDEN")) {
        const auto png = ImageCodec::encodePng(frame);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        GTEST_SKIP() << "golden image written: " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden image at " << path;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto golden = ImageCodec::decode(bytes);
    ASSERT_TRUE(golden.ok()) << golden.error;
    // The loop below reads both pictures with the frame's coordinates, so a difference in size has
    // to stop the test here.
    ASSERT_EQ(golden.value->width(), frame.width());
    ASSERT_EQ(golden.value->height(), frame.height());
    long off = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const uint32_t a = frame.pixel(x, y), b = golden.value->pixel(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) {
                    ++off;
                    break;
                }
        }
    // For a frame of 400 by 240 the limit is 96000 / 200 = 480, so 479 differing pixels still
    // pass.
    EXPECT_LT(off, frame.width() * frame.height() / 200) << "pixels differ from the golden image";
}

}  // namespace
}  // namespace lumi::ui
