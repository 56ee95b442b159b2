// The animated label and the layout groups in a screen built from a real bundle: its bitmap
// font is a resource of the bundle, the label's in-, out- and idle definitions are plain objects
// of the layout, and two groups spread their coloured quads "flush" and "even". Frames are kept
// as pictures: the screen once its characters have come in (against a golden image), the label
// in the middle of a change, and after it.
#include <gtest/gtest.h>

#include "controls/layout/extensions/LayoutGroup.h"
#include "controls/ui/controls/AnimatedLabel.h"
#include "controls/ui/controls/text/AnimatedBitmapFontTextRenderer.h"
#include "src/controls/endtoend/ControlsEndToEnd.h"

using namespace lumi;

namespace {

class DemoLabel : public BaseLayoutView {
public:
    DemoLabel() {
        setName("DemoLabel");
        setLayoutName("DemoLabel_layout");
        _showActivity = false;
    }
};

class LabelEndToEnd : public lumi::testing::ControlsEndToEnd {
protected:
    void SetUp() override {
        ControlsEndToEnd::SetUp();
        // As the controls library's start-up step does it.
        AnimatedLabel::setServices(resources->fonts, resources->timers);
    }
    void TearDown() override {
        ControlsEndToEnd::TearDown();
        AnimatedLabel::resetServices();
    }
};

using lumi::testing::litPixels;

// The label stands at (20, 20) at scale 3: each digit is 36 wide, its picture 30 by 42 from y 26.
int digitPixels(const PixelBuffer& frame, int digit, uint32_t background) {
    const int left = 20 + 36 * digit;
    return litPixels(frame, left, 26, left + 30, 68, background);
}

TEST_F(LabelEndToEnd, the_label_animates_its_digits_and_the_groups_spread_their_quads) {
    const auto cacheStep = resources->startCacheManifests();
    ASSERT_TRUE(loop.until([&] { return cacheStep->isComplete(); }));
    auto screen = std::make_shared<DemoLabel>();
    bool complete = false;
    screen->layoutCompleteSignal()->add([&](const ValueList&) { complete = true; });
    root.layers->layerAddChild("game", screen);
    ASSERT_TRUE(loop.until([&] { return complete; })) << "the screen never completed its layout";

    auto score = screen->getAnimatedLabel("score");
    ASSERT_TRUE(score) << "found as an animated label";
    const auto renderer = score->textRenderer();
    EXPECT_EQ(score->fontName(), "Pixel") << "the bundle's font, by its resource name";
    EXPECT_TRUE(renderer->skipSameCharacter()) << "set through the text renderer properties";
    int ins = 0;
    renderer->setAnimateInCompleteCallback([&] { ++ins; });
    ASSERT_TRUE(loop.until([&] { return ins == 1; })) << "the digits never came in";
    EXPECT_EQ(renderer->characters().size(), 3u);

    const PixelBuffer in = keep("demo_label_in.png");
    lumi::testing::expectMatchesGolden(in, "src/controls/endtoend/golden/demo_label_in.png");
    const uint32_t background = in.pixel(2, 2) & 0xFFFFFF;
    std::vector<int> before;
    for (int digit = 0; digit < 3; ++digit) {
        before.push_back(digitPixels(in, digit, background));
        EXPECT_GT(before.back(), 20) << "digit " << digit << " shown";
    }
    // "flush": 300 wide, paddings 5, three 40-wide quads: spacing 85, at 5, 130, 255 in the group.
    // "even": spacing 60, the first at 30.
    struct Quad {
        int x, y;
        uint32_t color;
    };
    for (const Quad& q : std::vector<Quad>{{15, 120, 0xE04040}, {140, 120, 0x40C040}, {265, 120, 0x4040E0},
                                           {40, 160, 0xE0C040}, {140, 160, 0x40C0E0}, {240, 160, 0xE040E0}}) {
        EXPECT_EQ(in.pixel(q.x + 1, q.y + 10) & 0xFFFFFF, q.color) << q.x << "," << q.y << " its left edge";
        EXPECT_EQ(in.pixel(q.x + 38, q.y + 10) & 0xFFFFFF, q.color) << q.x << "," << q.y << " its right edge";
        EXPECT_EQ(in.pixel(q.x - 2, q.y + 10) & 0xFFFFFF, background) << q.x << "," << q.y << " left of it";
    }
    auto flush = std::dynamic_pointer_cast<LayoutGroup>(screen->getControl("flushRow"));
    ASSERT_TRUE(flush);
    EXPECT_DOUBLE_EQ(flush->contentWidth(), 120);

    // "120" to "150": only the middle digit goes out and comes in.
    score->setText("150");
    loop.frames(6);  // 0.1 s
    const PixelBuffer mid = keep("demo_label_mid_change.png");
    EXPECT_TRUE(renderer->isAnimating());
    EXPECT_EQ(renderer->numChildren(), 4) << "the old 2 fading out over the new 5";
    EXPECT_EQ(digitPixels(mid, 0, background), digitPixels(in, 0, background)) << "the 1 stays as it was";
    ASSERT_TRUE(loop.until([&] { return ins == 2; }));
    loop.frames(1);
    const PixelBuffer after = keep("demo_label_after_change.png");
    EXPECT_EQ(renderer->numChildren(), 3);
    EXPECT_GT(digitPixels(after, 1, background), 20) << "the 5 shown";
    EXPECT_TRUE(resources->log.only("report").empty());
}

}  // namespace
