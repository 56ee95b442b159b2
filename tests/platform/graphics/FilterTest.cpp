/*
 * Checks blur, glow and shadow filters in two ways: applied directly to small bitmaps, and set on
 * display objects that a painter or bitmap draws. Direct calls return a larger picture whose extra
 * border is given by margins(), so a source pixel moves by the left and top margins. On the
 * display list the filtered picture is cached, and redrawCount() tells whether a frame made it
 * anew or reused it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/BlurFilter.h"
#include "platform/graphics/DropShadowFilter.h"
#include "platform/graphics/FilterChain.h"
#include "platform/graphics/GlowFilter.h"
#include "platform/texture/Texture.h"

using namespace lumi;

namespace {

// One opaque white pixel: alpha found anywhere else in a result was put there by the filter.
std::shared_ptr<BitmapData> dot() {
    auto b = BitmapData::create(1, 1, true, 0xFFFFFFFF).value;
    return b;
}

int alphaAt(const BitmapData& b, int x, int y) { return int(b.getPixel32(x, y) >> 24); }

}  // namespace

TEST(FilterTest, a_glow_on_a_one_pixel_dot_spreads_to_its_documented_radius) {
    struct Row {
        double blur;
        int quality;
        int radius;
    };
    // The rows follow one rule: half the blur, cut to a whole number, times the quality. Blur 7 at
    // quality 1 gives 3, blur 10 at quality 3 gives 15, and blur 1 gives 0 at every quality.
    for (const Row& r : {Row{6, 1, 3}, Row{7, 1, 3}, Row{6, 2, 6}, Row{1, 3, 0}, Row{10, 3, 15}}) {
        // Full strength, so that the faint rim of several passes still shows.
        GlowFilter glow({0x00FF00, 1, r.blur, r.blur, 255, r.quality, false, false});
        EXPECT_EQ(glow.margins(), (FilterMargins{r.radius, r.radius, r.radius, r.radius}));
        auto out = glow.apply(*dot());
        ASSERT_TRUE(out.ok()) << out.error;
        // The dot ends up in the middle of a square: radius 3 gives 7 x 7 pixels with the dot at
        // (3, 3).
        const int size = 2 * r.radius + 1, c = r.radius;
        ASSERT_EQ(out.value->width(), size);
        ASSERT_EQ(out.value->height(), size);
        // The glow reaches the edge of the grown bounds along both axes, and the dot stays.
        EXPECT_GT(alphaAt(*out.value, 0, c), 0) << r.blur << "/" << r.quality;
        EXPECT_GT(alphaAt(*out.value, c, size - 1), 0) << r.blur << "/" << r.quality;
        EXPECT_EQ(out.value->getPixel32(c, c), 0xFFFFFFFFu);
        // With radius 0 the only pixel is the white dot itself, so there is no rim whose colour
        // could be checked.
        if (r.radius > 0) {
            EXPECT_EQ(out.value->getPixel32(0, c) & 0xFFFFFF, 0x00FF00u);
        }
    }
}

TEST(FilterTest, a_drop_shadow_at_distance_4_and_45_degrees_lies_2_83_down_and_right) {
    DropShadowFilter shadow({4, 45, 0x000000, 1, 0, 0, 1, 1, false, false, true});
    // The shift is 4 * cos 45 = 2.83 on both axes, rounded up to 3 whole pixels. Nothing grows to
    // the left or above, so result coordinates equal source coordinates and the centroid below
    // needs no correction.
    EXPECT_EQ(shadow.margins(), (FilterMargins{0, 0, 3, 3}));
    auto out = shadow.apply(*dot());
    ASSERT_TRUE(out.ok()) << out.error;
    // Finds the centre of the shadow as the mean position weighted by alpha, since 2.83 falls
    // between pixels. Shares of 0.17 at pixel 2 and 0.83 at pixel 3, for example, average to 2.83.
    double sum = 0, x = 0, y = 0;
    for (int j = 0; j < out.value->height(); ++j) {
        for (int i = 0; i < out.value->width(); ++i) {
            const double a = alphaAt(*out.value, i, j);
            sum += a, x += a * i, y += a * j;
        }
    }
    // The dot was at (0, 0); hideObject shows the shadow alone.
    EXPECT_NEAR(x / sum, 2.83, 0.01);
    EXPECT_NEAR(y / sum, 2.83, 0.01);
    EXPECT_EQ(alphaAt(*out.value, 0, 0), 0);
}

TEST(FilterTest, knockout_leaves_the_picture_transparent) {
    auto square = BitmapData::create(6, 6, true, 0xFFFF0000).value;
    // Blur 4 at quality 1 reaches 2 pixels, so the result is 10 x 10 and the square covers 2 to 7
    // on both axes. That puts (4, 4) inside it and (1, 4) in the glow.
    GlowFilter outer({0xFFFFFF, 1, 4, 4, 2, 1, false, true});
    auto o = outer.apply(*square);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(alphaAt(*o.value, 4, 4), 0);  // inside the square
    EXPECT_GT(alphaAt(*o.value, 1, 4), 0);  // its glow outside
    GlowFilter inner({0xFFFFFF, 1, 4, 4, 2, 1, true, true});
    auto i = inner.apply(*square);
    ASSERT_TRUE(i.ok());
    EXPECT_EQ(i.value->width(), 6);          // an inner glow does not grow
    EXPECT_GT(alphaAt(*i.value, 0, 3), 0);   // the rim glows
    EXPECT_EQ(i.value->getPixel32(0, 3) & 0xFFFFFF, 0xFFFFFFu);
    // An inner glow fades from the rim towards the middle.
    EXPECT_LT(alphaAt(*i.value, 3, 3), alphaAt(*i.value, 0, 3));
}

TEST(FilterTest, bounds_grow_as_documented) {
    struct Row {
        std::string name;
        std::shared_ptr<BitmapFilter> filter;
        Rectangle expected;
    };
    const Rectangle source{10, 20, 30, 40};
    // For the blur, x reaches 8 / 2 * 2 = 8 a side and y, with 3 / 2 cut to 1, reaches 2; so 30 x
    // 40 becomes 46 x 44 and the corner moves to (2, 18). In the last row the sine of 180 degrees
    // is not exactly zero in floating point, yet that remainder must not add a row of pixels.
    const std::vector<Row> rows{
        {"blur 8 by 3, quality 2", std::make_shared<BlurFilter>(BlurFilter::Settings{8, 3, 2}), {2, 18, 46, 44}},
        {"outer glow 6", std::make_shared<GlowFilter>(), {7, 17, 36, 46}},
        {"inner glow", std::make_shared<GlowFilter>(GlowFilter::Settings{0, 1, 6, 6, 2, 1, true, false}), source},
        // Reach 2 a side, moved 2.83 right and down: nothing left or above, 5 right and below.
        {"shadow 4 at 45", std::make_shared<DropShadowFilter>(), {10, 20, 35, 45}},
        {"shadow 10 at 180, no blur", std::make_shared<DropShadowFilter>(DropShadowFilter::Settings{10, 180, 0, 1, 0, 0}),
         {0, 20, 40, 40}},
    };
    for (const Row& r : rows) EXPECT_EQ(r.filter->growBounds(source), r.expected) << r.name;
}

TEST(FilterTest, settings_that_cannot_be_applied_give_an_error_result) {
    // Each entry breaks one setting. NaN and infinity are in the list because NaN compares false
    // with everything and can slip past a plain range check.
    std::vector<std::shared_ptr<BitmapFilter>> absurd{
        std::make_shared<BlurFilter>(BlurFilter::Settings{1e9, 4, 1}),
        std::make_shared<BlurFilter>(BlurFilter::Settings{4, std::nan(""), 1}),
        std::make_shared<BlurFilter>(BlurFilter::Settings{4, 4, 99}),
        std::make_shared<GlowFilter>(GlowFilter::Settings{0, 2, 6, 6, 2, 1, false, false}),
        std::make_shared<DropShadowFilter>(DropShadowFilter::Settings{1e7, 45}),
        std::make_shared<DropShadowFilter>(DropShadowFilter::Settings{4, INFINITY}),
    };
    for (const auto& f : absurd) {
        auto r = f->apply(*dot());
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.errorId, 2004) << r.error;
        // Zero margins keep the bounds unchanged when there will be no filtered picture to fill
        // them.
        EXPECT_EQ(f->margins(), FilterMargins{});
    }
    // On the display list such a chain draws the object as it is.
    FilterChain chain({absurd[0]});
    Quad q(4, 4);
    Painter painter;
    painter.begin();
    chain.drawFiltered(q, painter);
    EXPECT_EQ(painter.quadCount(), 1u);
    // A null texture means the plain quad was drawn and not a filtered picture.
    EXPECT_EQ(painter.batches()[0].texture, nullptr);
}

TEST(FilterTest, a_filtered_object_is_drawn_in_its_place_with_its_glow) {
    // One bitmap filter is a display-list filter by itself.
    auto quad = std::make_shared<Quad>(4, 4, 0xFF0000);
    auto glow = std::make_shared<GlowFilter>(GlowFilter::Settings{0x0000FF, 1, 4, 4, 2, 1, false, false});
    quad->setFilter(glow);
    auto stage = std::make_shared<Stage>(30, 30);
    quad->setPosition(10, 10);
    stage->addChild(quad);
    // Starts out clear, so alpha in the result comes from the quad or its glow.
    auto b = BitmapData::create(30, 30).value;
    b->draw(*stage);
    EXPECT_EQ(b->getPixel32(12, 12), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(8, 12) & 0xFFFFFF, 0x0000FFu);
    EXPECT_GT(alphaAt(*b, 8, 12), 0);
    EXPECT_EQ(alphaAt(*b, 7, 12), 0);  // beyond the reach of 2
    // The quad covers 10 to 13, so a reach of 2 makes 8 and 15 the last glowing columns and 7 and
    // 16 the first clear ones.
    EXPECT_EQ(alphaAt(*b, 15, 12), alphaAt(*b, 8, 12));  // as far on the other side
    EXPECT_EQ(alphaAt(*b, 16, 12), 0);
    EXPECT_EQ(glow->redrawCount(), 1);
}

TEST(FilterTest, a_filtered_skin_redraws_from_its_cache_until_its_texture_or_filter_changes) {
    auto root = std::make_shared<TextureRoot>(8, 8);
    root->fill(0xFF336699);
    auto skin = std::make_shared<Image>(std::make_shared<Texture>(root));
    auto glow = std::make_shared<GlowFilter>();
    auto chain = std::make_shared<FilterChain>(std::vector<std::shared_ptr<BitmapFilter>>{glow});
    skin->setFilter(chain);
    auto stage = std::make_shared<Stage>(100, 100);
    stage->addChild(skin);
    Painter painter;
    // Draws one whole frame; begin() discards the batches of the frame before, so the batch checks
    // see the latest frame alone.
    auto frame = [&] {
        painter.begin();
        painter.drawObject(*stage);
    };
    frame();
    frame();
    EXPECT_EQ(chain->redrawCount(), 1);
    // One quad of the filtered picture, the skin grown by the glow's 3 pixels a side.
    ASSERT_EQ(painter.batchCount(), 1u);
    // 8 pixels of skin plus 3 on either side.
    EXPECT_EQ(painter.batches()[0].texture->width(), 14);
    skin->setPosition(20, 30);  // a whole-pixel move reuses the picture
    frame();
    EXPECT_EQ(chain->redrawCount(), 1);
    // The left edge lies one margin outside the skin: 20 - 3 = 17.
    EXPECT_FLOAT_EQ(painter.batches()[0].vertices[0].x, 17);
    root->fill(0xFFFF0000);  // new pixels in the texture
    frame();
    EXPECT_EQ(chain->redrawCount(), 2);
    // This is a copy, so the new colour reaches the filter, and the chain notices it, through
    // setSettings.
    GlowFilter::Settings s = glow->settings();
    s.color = 0x00FF00;
    glow->setSettings(s);
    frame();
    EXPECT_EQ(chain->redrawCount(), 3);
    skin->setScale(2);  // drawn at another size
    frame();
    EXPECT_EQ(chain->redrawCount(), 4);
    frame();
    // The picture at the new size is cached in its turn, so an unchanged frame adds no redraw.
    EXPECT_EQ(chain->redrawCount(), 4);
}
