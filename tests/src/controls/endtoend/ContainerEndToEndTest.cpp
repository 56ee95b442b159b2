// The animated container in a screen built from a real bundle: its start animation "Intro"
// moves the coin from the fourth scheduler frame after it reached the stage, a touch on "Btn"
// plays "Press" (the lamp drops), and the context value "armed" plays "Armed" (the button
// slides); a layout label shows the full formatter's 1234567 in the pixel font and a localised
// label its translation with a parameter. Four frames are kept as pictures, the last compared
// with its golden image.
#include <gtest/gtest.h>

#include "controls/layout/extensions/DefaultNumberFormatter.h"
#include "controls/layout/extensions/Label.h"
#include "controls/ui/controls/AnimatedDisplayObjectContainer.h"
#include "controls/ui/controls/LocLabel.h"
#include "core/util/i18n/I18NManager.h"
#include "platform/ui/BitmapFontTextRenderer.h"
#include "src/controls/endtoend/ControlsEndToEnd.h"
#include "support/FontFixture.h"

using namespace lumi;

namespace {

class DemoContainer : public BaseLayoutView {
public:
    DemoContainer() {
        setName("DemoContainer");
        setLayoutName("DemoContainer_layout");
        _showActivity = false;
    }
};

class ContainerEndToEnd : public lumi::testing::ControlsEndToEnd {
protected:
    void SetUp() override {
        ControlsEndToEnd::SetUp();
        previousFonts = ui::BitmapFontTextRenderer::defaultFonts();
        ui::BitmapFontTextRenderer::defaultFonts() = lumi::testing::pixelFontRegistry();
        I18NManager::setBundles(I18NManager::BundleTexts{{"UI", {{"win", "WON {0} COINS"}}}});
        controls::AnimatedDisplayObjectContainer::resetInstanceCounter();
    }
    void TearDown() override {
        ControlsEndToEnd::TearDown();
        I18NManager::reset();
        ui::BitmapFontTextRenderer::defaultFonts() = previousFonts;
    }
    // How many pixels of the rectangle differ from the background.
    static int inked(const PixelBuffer& picture, int x0, int y0, int x1, int y1, uint32_t background) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += (picture.pixel(x, y) & 0xFFFFFF) != background;
        return count;
    }

    std::shared_ptr<const BitmapFontRegistry> previousFonts;
};

constexpr uint32_t kCoin = 0xE04040;
constexpr uint32_t kBtn = 0x20C020;
constexpr uint32_t kLamp = 0x40C0E0;

TEST_F(ContainerEndToEnd, the_containers_animations_start_by_themselves_by_touch_and_by_context) {
    const auto cacheStep = resources->startCacheManifests();
    ASSERT_TRUE(loop.until([&] { return cacheStep->isComplete(); }));
    auto screen = std::make_shared<DemoContainer>();
    std::shared_ptr<controls::AnimatedDisplayObjectContainer> scene;
    int framesOnStage = -1;
    // The layout is built by a wall-clock timer, before the scheduler's advance of that frame:
    // the frame in which the container reaches the stage is the scheduler's first after it.
    screen->layoutCompleteSignal()->add([&](const ValueList&) {
        scene = std::dynamic_pointer_cast<controls::AnimatedDisplayObjectContainer>(screen->getControl("scene"));
        framesOnStage = 1;
    });
    root.layers->layerAddChild("game", screen);
    ASSERT_TRUE(loop.until([&] { return framesOnStage == 1; })) << "the screen never completed its layout";
    ASSERT_TRUE(scene) << "the layout made the container";
    EXPECT_EQ(scene->instanceId(), 1u);

    auto amount = std::dynamic_pointer_cast<Label>(screen->getControl("amount"));
    auto greeting = std::dynamic_pointer_cast<LocLabel>(screen->getControl("greeting"));
    ASSERT_TRUE(amount && greeting);
    amount->setText(DefaultNumberFormatter().format(1234567));
    // Light on the dark stage: the font styles' colour is black unless given.
    ui::TextStyle light = amount->fontStyles()->format();
    light.color = 0xF0F0F0;
    amount->fontStyles()->setFormat(light);
    // The localised label draws with the pixel font too, so that its text shows in the frames.
    greeting->setTextRendererFactory([] { return std::make_shared<ui::BitmapFontTextRenderer>(); });
    greeting->setColor(0xF0E060);
    EXPECT_EQ(amount->text(), "1M");
    EXPECT_EQ(greeting->text(), "WON 5 COINS");

    for (; framesOnStage < 3; ++framesOnStage) {
        EXPECT_FALSE(scene->isPlaying("Intro")) << "frame " << framesOnStage;
        loop.frame();
    }
    const PixelBuffer waiting = keep("demo_container_3.png");
    const uint32_t background = waiting.pixel(2, 2) & 0xFFFFFF;
    EXPECT_FALSE(scene->isPlaying("Intro")) << "not yet on the third frame";
    EXPECT_EQ(waiting.pixel(35, 35) & 0xFFFFFF, kCoin) << "the coin where the layout put it";
    EXPECT_GT(inked(waiting, 20, 100, 50, 116, background), 20) << "the amount is drawn";
    EXPECT_GT(inked(waiting, 100, 60, 230, 76, background), 60) << "the greeting is drawn";

    loop.frame();
    EXPECT_TRUE(scene->isPlaying("Intro")) << "the fourth frame";
    loop.frames(29);
    const PixelBuffer mid = keep("demo_container_intro.png");
    const auto coin = scene->lookupControl("Coin");
    ASSERT_TRUE(coin);
    EXPECT_NEAR(coin->x(), 80, 3) << "half way";
    EXPECT_EQ(mid.pixel(35, 35) & 0xFFFFFF, background) << "moved away";
    EXPECT_EQ(mid.pixel(static_cast<int>(coin->x()) + 15, 35) & 0xFFFFFF, kCoin);

    driver.tap(40, 155);
    loop.frames(31);
    const PixelBuffer pressed = keep("demo_container_pressed.png");
    EXPECT_TRUE(scene->isPlaying("Press"));
    EXPECT_FALSE(scene->isPlaying("Intro")) << "the touch stopped the others";
    EXPECT_DOUBLE_EQ(coin->x(), 140) << "stopped at its end";
    EXPECT_EQ(pressed.pixel(155, 35) & 0xFFFFFF, kCoin);
    EXPECT_EQ(pressed.pixel(275, 115) & 0xFFFFFF, kLamp) << "the lamp dropped";
    EXPECT_EQ(pressed.pixel(275, 35) & 0xFFFFFF, background);

    screen->setContextValue("armed", Value(1));
    loop.frames(31);
    const PixelBuffer armed = keep("demo_container_armed.png");
    EXPECT_TRUE(scene->isPlaying("Armed"));
    EXPECT_TRUE(scene->isPlaying("Press")) << "\"Armed\" stops nothing";
    EXPECT_EQ(armed.pixel(220, 155) & 0xFFFFFF, kBtn) << "the button slid";
    EXPECT_EQ(armed.pixel(40, 155) & 0xFFFFFF, background);
    lumi::testing::expectMatchesGolden(armed, "src/controls/endtoend/golden/demo_container_armed.png");
    EXPECT_TRUE(resources->log.only("report").empty());
}

}  // namespace
