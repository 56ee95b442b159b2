/*
 * Checks the text renderer by what it really draws: a test sets text, format, layers or size,
 * calls validate(), then reads the pixels of the snapshot images or the size the inner text field
 * ended up with. Layers, glow and tiling are judged on pixels, shrinking on the field's format and
 * the count of passes. Setters only mark the renderer as changed, so results must be read after
 * validate(). The tile limit, the texture memory and the downsampling flag are static and outlive
 * a renderer, so the fixture puts them back after each test.
 */
#include "controls/ui/controls/text/VTGTextFieldTextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controls/ui/controls/support/Gradient.h"
#include "core/util/GraphicsUtil.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/devicefont/NativeTextField.h"
#include "platform/display/Image.h"
#include "platform/graphics/GlowFilter.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "src/core/support/RecordingErrorReporter.h"

namespace lumi {
namespace {

using Entry = FilterGradientFilter::Entry;

class VTGTextFieldTextRendererTest : public ::testing::Test {
protected:
    // The expected widths and pixels need a real font. Skipping here also keeps the test body from
    // running, while TearDown still runs.
    void SetUp() override {
        if (!fonts->fileFor("DejaVuSans", false)) GTEST_SKIP() << "the default font is not installed";
        // Font reports are dropped, since some tests name fonts that a machine may not have.
        fonts->setReporter([](std::string_view, bool) {});
    }
    void TearDown() override {
        // Two tests lower this limit to 64. Left that way, a later test would get its text cut
        // into tiles and would look at the first one only.
        ui::TextFieldTextRenderer::maximumTextureDimension() = 2048;
        VTGTextFieldTextRenderer::setTextureMemory({});
        GraphicsUtil::setUseDownsample(false);
    }
    // The class is a parameter so that a test can pass a subclass such as FailingTiles. The
    // renderer comes back not yet validated, so callers can add layers, sizes or wrapping before
    // the first draw.
    template <typename R = VTGTextFieldTextRenderer>
    std::shared_ptr<R> renderer(const std::string& text, double size = 20, const std::string& font = "DejaVuSans") {
        auto r = std::make_shared<R>();
        r->setFonts(fonts);
        CharFormat f;
        f.font = font;
        f.size = size;
        // Blue appears in none of the gradients, layers or glows used here, so a blue pixel can
        // only come from the text's own format.
        f.color = 0x0000FF;
        r->setTextFormat(f);
        r->setText(text);
        return r;
    }
    // Yellow at the top to red at the bottom.
    std::shared_ptr<Gradient> yellowToRed() const {
        auto g = std::make_shared<Gradient>();
        g->setColors({0xFFFF00, 0xFF0000});
        return g;
    }
    // An entry has three slots, filter, gradient and colour. These three helpers fill one each and
    // leave the others empty.
    static Entry filter(std::shared_ptr<BitmapFilter> f) { return {std::move(f), nullptr, {}}; }
    static Entry gradient(std::shared_ptr<Gradient> g) { return {nullptr, std::move(g), {}}; }
    static Entry colour(Value v) { return {nullptr, nullptr, std::move(v)}; }
    // Returns a reference into the texture root, so the renderer or image it came from has to stay
    // alive while the pixels are read.
    static const PixelBuffer& pixels(const std::shared_ptr<Image>& image) { return image->texture()->root()->pixels(); }

    std::shared_ptr<DeviceFonts> fonts = std::make_shared<DeviceFonts>();
};

// The colour of the most opaque pixel in a band of rows, and that alpha.
struct Ink {
    uint32_t rgb = 0;
    uint32_t alpha = 0;
};
// The band runs from top up to but not including bottom and is cut to the buffer, so callers may
// pass rows outside it. Pixels are ARGB with alpha in the highest byte. The comparison is strict,
// so among equally opaque pixels the first in reading order wins, and a band without ink gives
// colour 0 and alpha 0.
Ink strongest(const PixelBuffer& px, int top, int bottom) {
    Ink ink;
    for (int y = std::max(0, top); y < std::min(px.height(), bottom); ++y)
        for (int x = 0; x < px.width(); ++x)
            if ((px.pixel(x, y) >> 24) > ink.alpha) ink = {px.pixel(x, y) & 0xFFFFFF, px.pixel(x, y) >> 24};
    return ink;
}
// The first and last rows with ink.
std::pair<int, int> inkedRows(const PixelBuffer& px) {
    // Both rows are inclusive. A blank buffer gives -1 and -1, a distance of 0, which the callers'
    // check on last - first turns into a failure.
    int first = -1, last = -1;
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x)
            if (px.pixel(x, y) >> 24) {
                if (first < 0) first = y;
                last = y;
            }
    return {first, last};
}

TEST_F(VTGTextFieldTextRendererTest, layers_fill_the_text_and_only_a_last_colour_layer_draws) {
    auto g = yellowToRed();
    // Each row gives the layer list and the colour expected at the top and bottom of the glyphs. A
    // colour with a high byte carries its own alpha: 0x80FF0000 is red at 0x80, which is 128,
    // while plain 0xFF0000 is expected fully opaque.
    const struct {
        const char* name;
        std::vector<Entry> list;
        uint32_t top, bottom, alpha;
    } rows[] = {
        {"a gradient: yellow above, red below", {gradient(g)}, 0xFFFF00, 0xFF0000, 255},
        {"a gradient, then the text in red", {gradient(g), colour(0xFF0000)}, 0xFF0000, 0xFF0000, 255},
        {"a colour before a gradient is not drawn", {colour(0x00FF00), gradient(g)}, 0xFFFF00, 0xFF0000, 255},
        {"half-transparent red", {colour(0x80FF0000u)}, 0xFF0000, 0xFF0000, 128},
        {"the not-set colour keeps the format's", {colour(3131961357u)}, 0x0000FF, 0x0000FF, 255},
        {"an absent entry too", {colour(Value())}, 0x0000FF, 0x0000FF, 255},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto r = renderer("HHHH", 40);
        r->setNativeFilterList(row.list);
        r->validate();
        EXPECT_TRUE(r->nativeFilters().empty()) << "the kit's own list is none while layers exist";
        ASSERT_TRUE(r->textSnapshot());
        const PixelBuffer& px = pixels(r->textSnapshot());
        const auto [first, last] = inkedRows(px);
        // Besides catching a blank image, this keeps the two bands of three rows sampled next from
        // overlapping.
        ASSERT_GT(last - first, 20);
        // The end of a band is exclusive, so last + 1 takes in the last inked row.
        const Ink top = strongest(px, first, first + 3), bottom = strongest(px, last - 2, last + 1);
        // Gradient pixels are near their stop colour at the glyphs' ends.
        auto near = [](uint32_t a, uint32_t b) {
            // Compares red, green and blue one by one, with up to 0x50 (80) of difference. Against
            // yellow 0xFFFF00, a pixel 0xFFB000 passes, as its green is 79 off, while red 0xFF0000
            // fails with 255.
            for (int shift : {16, 8, 0})
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 0x50) return false;
            return true;
        };
        EXPECT_TRUE(near(top.rgb, row.top)) << std::hex << top.rgb;
        EXPECT_TRUE(near(bottom.rgb, row.bottom)) << std::hex << bottom.rgb;
        // The larger of the two alphas is used, as one end of the glyphs may have only softened
        // edge pixels. The 2 allows for rounding in the blending.
        EXPECT_NEAR(std::max(top.alpha, bottom.alpha), row.alpha, 2);
        EXPECT_EQ(px.pixel(0, 0) >> 24, 0u) << "only the text is filled, not its box";
    }
}

TEST_F(VTGTextFieldTextRendererTest, embedded_fonts_without_before_filters_still_mask_the_gradient_by_the_text) {
    auto r = renderer("HHHH", 40);
    // Embedded text with no bitmap filter in the list is a case of its own: the gradient must
    // still be cut to the glyphs, so the corner pixel stays clear while the strokes are nearly
    // opaque.
    r->setEmbedFonts(true);
    r->setNativeFilterList({gradient(yellowToRed())});
    r->validate();
    const PixelBuffer& px = pixels(r->textSnapshot());
    EXPECT_EQ(px.pixel(0, 0) >> 24, 0u) << "not the whole box";
    EXPECT_GT(strongest(px, 0, px.height()).alpha, 250u);
    // Whatever the draw needs from the field for masking must not remain on it afterwards.
    EXPECT_FALSE(r->getTextField().cacheAsBitmap()) << "the field is left as it was";
    EXPECT_FALSE(r->getTextField().filter());
}

// A list made only of bitmap filters takes the place of earlier layers. The first draw with the
// gradient matters, since it shows that nothing of the layered state leaks into the second one.
TEST_F(VTGTextFieldTextRendererTest, bitmap_filters_set_after_layers_remove_them_and_draw_with_those_filters) {
    auto r = renderer("HHHH", 40);
    r->setNativeFilterList({gradient(yellowToRed())});
    r->validate();
    GlowFilter::Settings green;
    green.color = 0x00FF00;
    green.blurX = green.blurY = 16;
    green.strength = 8;
    auto glow = std::make_shared<GlowFilter>(green);
    r->setNativeFilterList({filter(glow)});
    // Read before validate(): the setter itself sorts the entries, so the layers are gone and the
    // glow is in nativeFilters() at once.
    EXPECT_TRUE(r->layers().empty());
    EXPECT_EQ(r->nativeFilters(), (std::vector<std::shared_ptr<BitmapFilter>>{glow}));
    r->validate();
    const PixelBuffer& px = pixels(r->textSnapshot());
    const auto [first, last] = inkedRows(px);
    // Only the topmost inked row is sampled. The blur spreads beyond the letters, so that row
    // holds glow and no glyph.
    EXPECT_EQ(strongest(px, first, first + 1).rgb, 0x00FF00u) << "the glow above the glyphs";
    int blue = 0;
    // Counts pixels that are exactly opaque blue, 0xFF0000FF. Blends of glow and text at the edges
    // don't count, so more than 50 means that the letters' bodies kept their colour.
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x) blue += px.pixel(x, y) == 0xFF0000FFu;
    EXPECT_GT(blue, 50) << "the text in its own colour";
    EXPECT_TRUE(r->getTextField().filters().empty()) << "the field's filters are set for each draw only";
}

TEST_F(VTGTextFieldTextRendererTest, a_condensed_device_font_gets_a_sixteenth_of_its_size_taken_off_each_letter) {
    // At size 20 the expected spacing is -20 / 16 = -1.25. The third row has the same condensed
    // font as the first but embedded, and gets none, so both the font name and the embed flag
    // decide.
    const struct {
        const char* font;
        bool embedded;
        double spacing;
    } rows[] = {
        {"DejaVuSansCondensed", false, -20.0 / 16},
        {"Arial Narrow", false, -20.0 / 16},
        {"DejaVuSansCondensed", true, 0},
        {"DejaVuSans", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.font);
        auto r = renderer("Jackpot", 20, row.font);
        r->setEmbedFonts(row.embedded);
        r->validate();
        EXPECT_DOUBLE_EQ(r->getTextField().getTextFormat(0).letterSpacing, row.spacing);
        EXPECT_EQ(r->isCondensed(), row.spacing != 0);
    }
    // One renderer goes from a condensed to a plain font here, because the spacing must be worked
    // out anew on a format change and not carried over.
    auto r = renderer("Jackpot", 20, "DejaVuSansCondensed");
    r->validate();
    // A copy of the current format with just the font replaced, so the font alone can account for
    // the change.
    CharFormat plain = *r->textFormat();
    plain.font = "DejaVuSans";
    r->setTextFormat(plain);
    r->validate();
    EXPECT_FALSE(r->isCondensed()) << "a plain font after a condensed one is not spaced";
    EXPECT_DOUBLE_EQ(r->getTextField().getTextFormat(0).letterSpacing, 0);
}

TEST_F(VTGTextFieldTextRendererTest, a_single_line_shrinks_in_at_most_ten_passes_and_never_below_min_size) {
    const struct {
        const char* name;
        double width, minSize;
        bool fits;
    } rows[] = {
        {"shrinks to fit", 120, 6, true},
        {"stops at minSize, still wider", 30, 6, false},
        {"a lower minSize lets it fit", 30, 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto r = renderer("Lumivane Slots Jackpot", 20);
        r->setMinSize(row.minSize);
        r->setSize(row.width, 100);
        r->validate();
        const NativeTextField& f = r->getTextField();
        // The size is read from the field and not from the renderer's format, as shrinking acts on
        // the field.
        const double size = f.getTextFormat(0).size;
        EXPECT_LT(size, 20);
        EXPECT_GE(size, row.minSize);
        EXPECT_GE(r->shrinkPasses(), 1);
        EXPECT_LE(r->shrinkPasses(), 10);
        if (row.fits) {
            // textWidth() leaves out the gutters, so 4 is added for both sides together. The tiny
            // 1e-9 absorbs floating-point error.
            EXPECT_LE(f.textWidth() + 4, row.width + 1e-9);
        } else {
            // The last step is held at minSize exactly and doesn't drop below it, even though the
            // line is still too wide at that size.
            EXPECT_EQ(size, row.minSize);
            EXPECT_GT(f.textWidth() + 4, row.width) << "stays wider than the renderer";
        }
        EXPECT_LT(f.boxHeight(), 100) << "the height is measured again, also when given";
    }
}

TEST_F(VTGTextFieldTextRendererTest, nothing_shrinks_at_the_edges_of_the_conditions) {
    const std::string line = "Lumivane Slots Jackpot";
    // The text's measured width plus both gutters is the narrowest box that holds the line. It
    // checks that an exact fit doesn't count as too wide.
    const double exact = fonts->measure({"DejaVuSans", 20}, line) + 2 * NativeTextField::GUTTER;
    auto wrapped = renderer(line, 20);
    wrapped->setWordWrap(true);
    wrapped->setWidth(120);
    wrapped->validate();
    // The natural height of the text wrapped at 120, measured with no height given. Used below as
    // a given height at the same width, it is an exact fit.
    const double tall = wrapped->getTextField().boxHeight();
    // Each row stays at or just inside one condition for shrinking. A width or height of 1 doesn't
    // start it, nor does an exact fit, nor a size already equal to minSize in a box that is far
    // too small.
    const struct {
        const char* name;
        double width, height, size, minSize;
        bool wrap;
    } rows[] = {
        {"a box 1 wide", 1, 100, 20, 6, false},
        {"a box 1 high", 60, 1, 20, 6, false},
        {"a line exactly as wide as the box", exact, 100, 20, 6, false},
        {"a size already at minSize", 60, 100, 6, 6, false},
        {"a wrapped text within its height", 120, 400, 20, 6, true},
        {"a wrapped text exactly as tall", 120, tall, 20, 6, true},
        {"a wrapped size already at minSize", 60, 3, 6, 6, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto r = renderer(line, row.size);
        r->setMinSize(row.minSize);
        r->setWordWrap(row.wrap);
        r->setSize(row.width, row.height);
        r->validate();
        EXPECT_EQ(r->shrinkPasses(), 0);
        EXPECT_EQ(r->getTextField().getTextFormat(0).size, row.size);
    }
}

TEST_F(VTGTextFieldTextRendererTest, the_single_line_pass_limit_holds_when_the_text_never_fits) {
    // Narrower than the field's gutters: no size fits.
    auto r = renderer("iiiiiiii", 200);
    // Tiny enough that ten passes can't reach it, so the pass limit alone ends the loop.
    r->setMinSize(1e-12);
    r->setSize(3, 50);
    r->validate();
    EXPECT_EQ(r->shrinkPasses(), 10);
}

TEST_F(VTGTextFieldTextRendererTest, a_wrapped_text_shrinks_by_falling_factors_in_at_most_fourteen_passes) {
    // Each pass multiplies the size already reached by the next factor, from 0.95 down to 0.30 in
    // steps of 0.05, which makes fourteen. From 20 the sizes run 19, 17.1, 14.5, 11.6, 8.7, 6.1
    // and then 4.0, so the seventh pass is the first to cross a minSize of 6.
    const struct {
        const char* name;
        double size, minSize;
        int passes;
    } rows[] = {
        // 0.95 x 0.90 x ... x 0.30 takes 200 down to 0.0036: the factors end first.
        {"the factors run out", 200, 0.001, 14},
        // 20 x 0.95 x 0.90 ... falls below 6 at the seventh factor.
        {"minSize ends it", 20, 6, 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto r = renderer("Lumivane Slots Jackpot Lumivane Slots Jackpot", row.size);
        r->setMinSize(row.minSize);
        r->setWordWrap(true);
        // No line of text fits a height of 3, so the loop ends by its factors or by minSize and
        // not by a fit.
        r->setSize(40, 3);
        r->validate();
        EXPECT_EQ(r->shrinkPasses(), row.passes);
        EXPECT_GE(r->getTextField().getTextFormat(0).size, row.minSize);
    }
    // With only a width given, the renderer's height follows the wrapped text, so there is nothing
    // to overflow.
    auto tall = renderer("Lumivane Slots", 20);
    tall->setWordWrap(true);
    tall->setWidth(60);
    tall->validate();
    EXPECT_EQ(tall->shrinkPasses(), 0) << "without a given height nothing shrinks";
    EXPECT_EQ(tall->getTextField().getTextFormat(0).size, 20);
    EXPECT_DOUBLE_EQ(tall->height(), tall->getTextField().boxHeight());
}

TEST_F(VTGTextFieldTextRendererTest, a_shrunk_text_stays_shrunk_until_its_text_or_styles_change) {
    auto r = renderer("Lumivane Slots Jackpot", 20);
    r->setWidth(100);
    r->validate();
    const double shrunk = r->getTextField().getTextFormat(0).size;
    ASSERT_LT(shrunk, 20);
    // The shrunken size lives in the field's format. A new width alone doesn't write the original
    // format back, so the size stays.
    r->setWidth(1000);
    r->validate();
    EXPECT_EQ(r->getTextField().getTextFormat(0).size, shrunk) << "widening alone does not regrow it";
    // New text is committed with the renderer's own format again, so fitting starts over at 20,
    // and 1000 is wide enough to leave it there.
    r->setText("Lumivane Slots Jackpot!");
    r->validate();
    EXPECT_EQ(r->getTextField().getTextFormat(0).size, 20);
    r->setWidth(100);
    // This validate() is needed: without it the text would go from 100 to 1000 wide without
    // shrinking in between, and the last check would prove nothing.
    r->validate();
    r->setWidth(1000);
    // Setting both values in turn makes at least one of them a real change, whatever the border
    // was before.
    r->setBorder(false);
    r->setBorder(true);
    r->validate();
    EXPECT_EQ(r->getTextField().getTextFormat(0).size, 20) << "a style change commits the text again";
}

TEST_F(VTGTextFieldTextRendererTest, smoothing_and_min_size_redraw_only_on_a_new_value) {
    auto r = renderer("Win");
    r->validate();
    EXPECT_EQ(r->smoothing(), "none");
    EXPECT_EQ(r->minSize(), 6);
    // These repeat the values just read, on a renderer that validate() has left clean, so any mark
    // would come from the setters.
    r->setSmoothing("none");
    r->setMinSize(6);
    EXPECT_FALSE(r->isInvalid());
    r->setSmoothing("linear");
    EXPECT_TRUE(r->isInvalid(ui::Invalidation::DATA));
    // Clears the mark left by the smoothing, so the next check sees the effect of minSize alone.
    r->validate();
    r->setMinSize(8);
    EXPECT_TRUE(r->isInvalid(ui::Invalidation::DATA));
}

TEST_F(VTGTextFieldTextRendererTest, tiles_side_by_side_show_the_same_pixels_as_one_texture) {
    auto whole = renderer("Lumivane Slots Jackpot", 20);
    whole->setNativeFilterList({gradient(yellowToRed())});
    // Must be drawn before the limit is lowered, as this single texture is the reference for the
    // tiles.
    whole->validate();
    const PixelBuffer& one = pixels(whole->textSnapshot());
    ASSERT_GT(one.width(), 200);

    ui::TextFieldTextRenderer::maximumTextureDimension() = 64;
    auto tiled = renderer("Lumivane Slots Jackpot", 20);
    tiled->setNativeFilterList({gradient(yellowToRed())});
    tiled->validate();
    std::vector<std::shared_ptr<Image>> images{tiled->textSnapshot()};
    for (const auto& extra : tiled->textSnapshots()) images.push_back(extra);
    // Tiles are 64 wide and the count is rounded up: a text 210 wide gives (210 + 63) / 64 = 4
    // tiles. textSnapshots() holds only the tiles after the first, which is why the two are joined
    // above.
    ASSERT_EQ(images.size(), static_cast<std::size_t>((one.width() + 63) / 64));
    for (std::size_t k = 0; k < images.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(images[k]->x(), 64.0 * k) << "column by column from the left";
        const PixelBuffer& tile = pixels(images[k]);
        int differ = 0;
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x)
                if (tile.pixel(x, y) != one.pixel(64 * static_cast<int>(k) + x, y)) ++differ;
        EXPECT_EQ(differ, 0);
    }
    // Kept only to compare identity: the same address means the texture was reused, a different
    // one that it was replaced.
    const TextureRoot* first = images[0]->texture()->root().get();
    tiled->invalidate(ui::Invalidation::DATA);
    tiled->validate();
    EXPECT_EQ(tiled->textSnapshot()->texture()->root().get(), first) << "the same size uploads into the same textures";
    tiled->setText("Lumivane");
    tiled->validate();
    EXPECT_NE(tiled->textSnapshot()->texture()->root().get(), first);
    // images counts the first tile and textSnapshots() doesn't, hence the - 1.
    EXPECT_LT(tiled->textSnapshots().size(), images.size() - 1) << "tiles no longer needed are gone";
    // The images vector still owns the dropped tiles, so they can be asked. If four tiles become
    // two, textSnapshots() has one entry and the indices 2 and 3 are checked.
    for (std::size_t k = tiled->textSnapshots().size() + 1; k < images.size(); ++k) EXPECT_TRUE(images[k]->isDisposed());
    // A copy, so the comparison after the empty redraw is with the old list and not with itself.
    const auto kept = tiled->textSnapshots();
    tiled->setWidth(0);
    tiled->validate();
    EXPECT_EQ(tiled->snapshotWidth(), 0);
    EXPECT_EQ(tiled->textSnapshots(), kept) << "a snapshot of width 0 draws nothing and keeps the images";
}

TEST_F(VTGTextFieldTextRendererTest, a_gradient_that_makes_no_box_skips_its_layer_and_is_reported_once) {
    ErrorReportingReset restore;
    auto reporter = RecordingErrorReporter::install();
    auto broken = std::make_shared<Gradient>();
    // Without any colour the gradient has nothing to fill a box with.
    broken->setColors({});
    auto r = renderer("HHHH", 40);
    r->setNativeFilterList({gradient(broken), colour(0xFF0000)});
    r->validate();
    // The second draw meets the same broken gradient again, which is what makes the single report
    // a check of "once".
    r->setText("HHHHH");
    r->validate();
    ASSERT_EQ(reporter->reports.size(), 1u);
    EXPECT_EQ(reporter->reports[0].name, "Gradient text layer skipped");
    const PixelBuffer& px = pixels(r->textSnapshot());
    const auto [first, last] = inkedRows(px);
    EXPECT_EQ(strongest(px, first, last + 1).rgb, 0xFF0000u) << "the colour layer is still drawn";
}

// Makes the textures of chosen tiles fail with an error other than the memory's.
class FailingTiles : public VTGTextFieldTextRenderer {
public:
    // Numbers of createTileTexture calls, counted from 0 over the renderer's whole life and not
    // per redraw. With three tiles, the first draw makes calls 0 to 2, so 3 and 4 are the first
    // two tiles of the next one.
    std::vector<int> failing;
    int made = 0;

protected:
    GraphicsResult<Texture> createTileTexture(const PixelBuffer& pixels, double scale) override {
        // The count goes up on each call, also on one that fails, so the numbers stay in step with
        // the tiles.
        if (std::find(failing.begin(), failing.end(), made++) != failing.end())
            return GraphicsResult<Texture>::failure(2015, "Invalid texture");
        return VTGTextFieldTextRenderer::createTileTexture(pixels, scale);
    }
};

TEST_F(VTGTextFieldTextRendererTest, a_tile_whose_texture_fails_is_left_empty_and_reported_once) {
    ErrorReportingReset restore;
    auto reporter = RecordingErrorReporter::install();
    ui::TextFieldTextRenderer::maximumTextureDimension() = 64;
    auto r = renderer<FailingTiles>("Lumivane Slots", 20);
    r->validate();
    const int tiles = static_cast<int>(r->textSnapshots().size()) + 1;
    ASSERT_GE(tiles, 2);
    // Holding the old image keeps it alive after the renderer lets go of it, so its disposal can
    // be checked below.
    const auto oldSecond = r->textSnapshots()[0];
    r->failing = {tiles, tiles + 1};  // the first two tiles of the next redraw
    r->setWidth(r->width() + 1);  // a new size makes new textures
    r->validate();
    EXPECT_FALSE(r->textSnapshot()) << "no image rather than a stale one";
    // A failed tile keeps an empty place in the list, so the tiles after it don't move up and keep
    // their columns.
    ASSERT_EQ(r->textSnapshots().size(), static_cast<std::size_t>(tiles - 1));
    EXPECT_FALSE(r->textSnapshots()[0]);
    EXPECT_TRUE(oldSecond->isDisposed());
    r->failing = {3 * tiles};
    r->setWidth(r->width() + 1);
    r->validate();
    ASSERT_EQ(reporter->reports.size(), 1u) << "once per renderer";
    EXPECT_EQ(reporter->reports[0].name, "Text snapshot texture failed");
    r->setText("Lumivane Slotz");
    r->validate();
    EXPECT_TRUE(r->textSnapshot() && r->textSnapshots()[0]) << "the next redraw makes them again";
}

TEST_F(VTGTextFieldTextRendererTest, an_exhausted_texture_memory_is_thrown_on_unless_downsampling_is_on) {
    auto graphics = std::make_shared<GraphicsContext>();
    // Far too little for the texture of any word, so the first draw runs out of memory.
    graphics->setTextureMemoryLimit(16);
    VTGTextFieldTextRenderer::setTextureMemory(graphics);
    auto r = renderer("Win", 20);
    try {
        r->validate();
        // Reached only when nothing is thrown. The try block is used so that the error's id can be
        // read as well.
        ADD_FAILURE() << "nothing thrown";
    } catch (const Error& e) {
        EXPECT_EQ(e.errorId(), 3691);
    }
    EXPECT_FALSE(r->textSnapshot());
    // The shortage is the same, but with this flag on the failed texture leaves the text without
    // an image and doesn't throw.
    GraphicsUtil::setUseDownsample(true);
    r->setText("Won");
    EXPECT_NO_THROW(r->validate()) << "the renderer draws again after the throw";
    EXPECT_FALSE(r->textSnapshot());
    graphics->setTextureMemoryLimit(GraphicsContext::DEFAULT_TEXTURE_MEMORY_LIMIT);
    r->setText("Win");
    r->validate();
    ASSERT_TRUE(r->textSnapshot());
    // Exactly one live texture shows that it was made in the given context and that the failed
    // attempts left none behind.
    EXPECT_EQ(graphics->liveTextureCount(), 1u) << "made in the runtime's texture memory";
}

}  // namespace
}  // namespace lumi
