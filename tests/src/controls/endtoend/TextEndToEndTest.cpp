// Gradient texts in a screen built from a real bundle: a gradient over a glow, a half-clear
// colour over a gradient, a condensed device font, a shrunk line and a text cut into tiles of a
// lowered largest texture, drawn in device fonts (the setup script's Debian fonts) by the
// headless shell and compared with a golden image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "controls/ui/controls/text/VTGTextFieldTextRenderer.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/devicefont/NativeTextField.h"
#include "platform/display/Image.h"
#include "platform/graphics/GlowFilter.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "src/controls/endtoend/ControlsEndToEnd.h"

using namespace lumi;

namespace {

class DemoText : public BaseLayoutView {
public:
    DemoText() {
        setName("DemoText");
        setLayoutName("DemoText_layout");
        _showActivity = false;
    }
};

class TextEndToEnd : public lumi::testing::ControlsEndToEnd {
protected:
    void SetUp() override {
        if (!DeviceFonts::shared()->fileFor("DejaVuSansCondensed", false)) GTEST_SKIP() << "fonts-dejavu-extra is missing";
        ui::TextFieldTextRenderer::maximumTextureDimension() = 64;
        ControlsEndToEnd::SetUp();
        // As the controls library's start-up step does it.
        VTGTextFieldTextRenderer::setTextureMemory(driver.app().graphics());
    }
    void TearDown() override {
        ControlsEndToEnd::TearDown();
        ui::TextFieldTextRenderer::maximumTextureDimension() = 2048;
        VTGTextFieldTextRenderer::setTextureMemory({});
    }

    std::shared_ptr<DemoText> show() {
        const auto cacheStep = resources->startCacheManifests();
        EXPECT_TRUE(loop.until([&] { return cacheStep->isComplete(); }));
        auto screen = std::make_shared<DemoText>();
        bool complete = false;
        screen->layoutCompleteSignal()->add([&](const ValueList&) { complete = true; });
        root.layers->layerAddChild("game", screen);
        EXPECT_TRUE(loop.until([&] { return complete; })) << "the screen never completed its layout";
        loop.frames(2);
        return screen;
    }
    std::shared_ptr<VTGTextFieldTextRenderer> text(const std::shared_ptr<DemoText>& screen, const char* name) {
        auto r = std::dynamic_pointer_cast<VTGTextFieldTextRenderer>(screen->getControl(name));
        EXPECT_TRUE(r) << name;
        return r;
    }
};

// The frame's pixels that differ from the background inside a renderer's box, by row.
struct Inked {
    int firstRow = -1, lastRow = -1;
    int count = 0;
};
Inked inked(const PixelBuffer& frame, const Rectangle& box, uint32_t background) {
    Inked out;
    for (int y = std::max(0, int(box.top())); y < std::min(frame.height(), int(std::ceil(box.bottom()))); ++y)
        for (int x = std::max(0, int(box.left())); x < std::min(frame.width(), int(std::ceil(box.right()))); ++x)
            if ((frame.pixel(x, y) & 0xFFFFFF) != background) {
                if (out.firstRow < 0) out.firstRow = y;
                out.lastRow = y;
                ++out.count;
            }
    return out;
}

// The brightest colour of one row inside a box.
uint32_t rowColour(const PixelBuffer& frame, const Rectangle& box, int y) {
    uint32_t best = 0;
    int brightest = -1;
    for (int x = std::max(0, int(box.left())); x < std::min(frame.width(), int(std::ceil(box.right()))); ++x) {
        const uint32_t p = frame.pixel(x, y) & 0xFFFFFF;
        const int sum = int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
        if (sum > brightest) brightest = sum, best = p;
    }
    return best;
}

// A straight-alpha pixel laid over an opaque background colour.
uint32_t over(uint32_t argb, uint32_t background) {
    const double a = (argb >> 24) / 255.0;
    uint32_t out = 0;
    for (int shift : {16, 8, 0})
        out |= uint32_t(std::lround(((argb >> shift) & 0xFF) * a + ((background >> shift) & 0xFF) * (1 - a))) << shift;
    return out;
}

int channel(uint32_t rgb, int shift) { return int((rgb >> shift) & 0xFF); }

TEST_F(TextEndToEnd, gradient_texts_of_the_bundle_draw_their_layers_tiles_and_shrunk_lines) {
    auto screen = show();
    ASSERT_TRUE(screen);
    const PixelBuffer frame = keep("demo_text.png");
    lumi::testing::expectMatchesGolden(frame, "src/controls/endtoend/golden/demo_text.png");
    EXPECT_TRUE(resources->log.only("report").empty());
    const uint32_t background = frame.pixel(2, 198) & 0xFFFFFF;

    // A gradient over a glow: yellow at the top of the letters, red at their foot.
    auto glow = text(screen, "glowGradient");
    ASSERT_TRUE(glow);
    ASSERT_EQ(glow->layers().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<GlowFilter>(glow->layers()[0].beforeFilters.at(0)));
    const Rectangle glowBox = glow->bounds(nullptr);
    const Inked glowInk = inked(frame, glowBox, background);
    ASSERT_GT(glowInk.lastRow - glowInk.firstRow, 20);
    const uint32_t top = rowColour(frame, glowBox, glowInk.firstRow + 2);
    const uint32_t bottom = rowColour(frame, glowBox, glowInk.lastRow - 2);
    EXPECT_GT(channel(top, 16), 220) << std::hex << top;
    EXPECT_GT(channel(top, 8), 170) << std::hex << top;
    EXPECT_GT(channel(bottom, 16), 220) << std::hex << bottom;
    EXPECT_LT(channel(bottom, 8), 70) << std::hex << bottom;

    // Half-clear red over a green-to-blue gradient.
    auto halfRed = text(screen, "colourOverGradient");
    ASSERT_TRUE(halfRed);
    ASSERT_EQ(halfRed->layers().size(), 2u);
    const Rectangle overBox = halfRed->bounds(nullptr);
    const Inked overInk = inked(frame, overBox, background);
    const uint32_t overTop = rowColour(frame, overBox, overInk.firstRow + 2);
    const uint32_t overBottom = rowColour(frame, overBox, overInk.lastRow - 2);
    EXPECT_NEAR(channel(overTop, 16), 128, 30) << std::hex << overTop;
    EXPECT_GT(channel(overTop, 8), 80) << "green shows through at the top";
    EXPECT_NEAR(channel(overBottom, 16), 128, 30) << std::hex << overBottom;
    EXPECT_GT(channel(overBottom, 0), 80) << "blue shows through at the foot";

    // The condensed device face, spaced a sixteenth of its size tighter.
    auto condensed = text(screen, "condensed");
    ASSERT_TRUE(condensed);
    EXPECT_TRUE(condensed->isCondensed());
    EXPECT_DOUBLE_EQ(condensed->getTextField().getTextFormat(0).letterSpacing, -20.0 / 16);

    // A single line shrunk into its 120 points.
    auto shrunk = text(screen, "shrunk");
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(shrunk->width(), 120);
    EXPECT_LT(shrunk->getTextField().getTextFormat(0).size, 20);
    EXPECT_LE(shrunk->getTextField().textWidth() + 4, 120);
    EXPECT_LE(inked(frame, {128, 84, 60, 30}, background).count, 0) << "nothing drawn beyond its width";

    // 300 points cut into tiles of 64 pixels, side by side without a seam.
    auto wide = text(screen, "wide");
    ASSERT_TRUE(wide);
    ASSERT_EQ(wide->textSnapshots().size(), 4u);
    EXPECT_EQ(wide->textSnapshots().back()->x(), 256);
    EXPECT_EQ(wide->textSnapshots().back()->texture()->root()->width(), 300 - 256);
    const Rectangle wideBox = wide->bounds(nullptr);
    // The same text drawn into one texture, laid over the background: the tiles show it on both
    // sides of every seam (within the pixel by which the shell's software renderer may shift a texture).
    ui::TextFieldTextRenderer::maximumTextureDimension() = 2048;
    auto whole = std::make_shared<VTGTextFieldTextRenderer>();
    whole->setTextFormat(wide->textFormat());
    whole->setText(wide->text());
    whole->setWidth(300);
    whole->setNativeFilterList(wide->nativeFilterList());
    whole->validate();
    ui::TextFieldTextRenderer::maximumTextureDimension() = 64;
    ASSERT_TRUE(whole->textSnapshot() && whole->textSnapshots().empty());
    const PixelBuffer& one = whole->textSnapshot()->texture()->root()->pixels();
    auto matches = [&](uint32_t shown, int x, int y) {
        for (int dy : {0, -1, 1})
            for (int dx : {0, -1, 1}) {
                const uint32_t want = over(
                    one.pixel(std::clamp(x + dx, 0, one.width() - 1), std::clamp(y + dy, 0, one.height() - 1)), background);
                bool same = true;
                for (int shift : {16, 8, 0}) same = same && std::abs(channel(shown, shift) - channel(want, shift)) <= 3;
                if (same) return true;
            }
        return false;
    };
    for (int seam : {64, 128, 192, 256}) {
        SCOPED_TRACE(seam);
        int off = 0, ink = 0;
        for (int x = seam - 4; x < seam + 4; ++x)
            for (int y = 0; y < one.height(); ++y) {
                const uint32_t shown = frame.pixel(int(wideBox.left()) + x, int(wideBox.top()) + y) & 0xFFFFFF;
                ink += shown != background;
                off += !matches(shown, x, y);
            }
        EXPECT_EQ(off, 0);
        EXPECT_GT(ink, 0);
    }
    const Rectangle lastTile = wide->textSnapshots().back()->bounds(nullptr);
    EXPECT_DOUBLE_EQ(lastTile.left(), wideBox.left() + 256) << "the last tile at its offset";
}

}  // namespace
