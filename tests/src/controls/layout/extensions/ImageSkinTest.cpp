/*
 * Checks how a skin mirrors itself by negating its scale and moving its pivot to the far edge, so
 * that the picture turns over without leaving its area. Flip, explicit size and scale together
 * determine the pivot, which is laid out again on a resize or a readjustment and overwrites a
 * pivot written by hand. A separate test covers state colours, where white stands for no colour.
 */
#include "controls/layout/extensions/ImageSkin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "platform/display/Sprite.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {
namespace {

// The tests on flips use 100 x 80, with unequal sides, so a pivot taken from the wrong axis shows
// up.
std::shared_ptr<Texture> texture(int w, int h) { return std::make_shared<Texture>(std::make_shared<TextureRoot>(w, h)); }

// The pivot is the explicit size divided by the scale: 51 at scale 2 gives 25.5. With scale -2 the
// near edge lands at (0 - 25.5) * -2 = 51 and the far edge at 0, so the skin still covers 0 to 51.
// Without an explicit size the pivot is the texture's side, whatever the scale. Scales of 0 or not
// a number are divided as 1, which keeps the pivot finite.
TEST(ImageSkinTest, a_flip_mirrors_in_place_with_the_pivot_at_the_unscaled_far_edge) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* name;
        double scaleX, scaleY;
        std::optional<double> width, height;  // explicit sizes
        bool h, v;
        double pivotX, pivotY, expectScaleX, expectScaleY;
    } rows[] = {
        {"51 x 51 arrow mirrored across", 1, 1, 51, 51, true, false, 51, 0, -1, 1},
        {"51 x 51 arrow mirrored down", 1, 1, 51, 51, false, true, 0, 51, 1, -1},
        {"explicit size at scale 2", 2, 2, 51, 51, true, false, 25.5, 0, -2, 2},
        {"explicit size at scale 0.5", 0.5, 0.5, 51, 51, true, false, 102, 0, -0.5, 0.5},
        {"explicit size at scale 0 (measured as 1)", 0, 1, 51, 51, true, false, 51, 0, 0, 1},
        {"a scale that is no number counts as 1", nan, nan, std::nullopt, std::nullopt, true, true, 100, 80, -1, -1},
        {"no explicit size at scale 1: the width", 1, 1, std::nullopt, std::nullopt, true, false, 100, 0, -1, 1},
        {"no explicit size at scale 1: the height", 1, 1, std::nullopt, std::nullopt, false, true, 0, 80, 1, -1},
        {"vertical follows the explicit height and scaleY only", 3, 2, 60, 40, false, true, 0, 20, 3, -2},
        {"both axes", 1, 1, 30, 20, true, true, 30, 20, -1, -1},
        // The pivot is in the skin's own (unscaled) points, so the mirror stays on its area.
        {"no explicit size at scale 2", 2, 2, std::nullopt, std::nullopt, true, false, 100, 0, -2, 2},
    };
    for (const Row& r : rows) {
        auto parent = std::make_shared<Sprite>();
        auto skin = std::make_shared<ImageSkin>(texture(100, 80));
        parent->addChild(skin);
        // The scale goes in before the size and both before the flip, so the bounds taken next
        // describe the unmirrored skin that the mirrored one is compared with.
        skin->setScaleX(r.scaleX);
        skin->setScaleY(r.scaleY);
        if (r.width) skin->setWidth(*r.width);
        if (r.height) skin->setHeight(*r.height);
        const Rectangle before = skin->bounds(parent.get());
        skin->setHFlip(r.h);
        skin->setVFlip(r.v);
        EXPECT_DOUBLE_EQ(skin->pivotX(), r.pivotX) << r.name;
        EXPECT_DOUBLE_EQ(skin->pivotY(), r.pivotY) << r.name;
        EXPECT_DOUBLE_EQ(skin->scaleX(), r.expectScaleX) << r.name;
        EXPECT_DOUBLE_EQ(skin->scaleY(), r.expectScaleY) << r.name;
        // Bounds under a scale that is not a number can be not a number themselves and would not
        // equal anything, so such a row is checked on pivot and scale alone.
        if (std::isnan(before.width)) continue;
        const Rectangle after = skin->bounds(parent.get());
        EXPECT_DOUBLE_EQ(after.x, before.x) << r.name << ": the mirror covers the same area";
        EXPECT_DOUBLE_EQ(after.y, before.y) << r.name;
        EXPECT_DOUBLE_EQ(after.width, before.width) << r.name;
        EXPECT_DOUBLE_EQ(after.height, before.height) << r.name;
    }
}

TEST(ImageSkinTest, switching_a_flip_off_ends_unmirrored_with_a_positive_scale_and_pivot_0) {
    auto skin = std::make_shared<ImageSkin>(texture(100, 80));
    skin->setHFlip(true);
    skin->setHFlip(false);
    EXPECT_EQ(skin->scaleX(), 1);
    EXPECT_EQ(skin->pivotX(), 0);

    // A scale written while mirrored (a layout sets the scale after the flip) is not negated
    // into a mirror when the flip goes off.
    skin->setVFlip(true);
    // The 2 replaces the mirrored -1. Plain negation on switching off would give -2 and leave the
    // skin mirrored, so the result has to come out positive whichever sign it finds.
    skin->setScaleY(2);
    skin->setVFlip(false);
    EXPECT_EQ(skin->scaleY(), 2);
    EXPECT_EQ(skin->pivotY(), 0);

    // Writing the value it has changes nothing.
    skin->setPivotX(7);
    skin->setHFlip(false);
    EXPECT_EQ(skin->pivotX(), 7);
}

TEST(ImageSkinTest, the_flips_own_the_pivot_at_every_resize_and_after_a_readjustment) {
    auto skin = std::make_shared<ImageSkin>(texture(100, 80));
    skin->setPivotX(10);
    skin->setWidth(30);
    EXPECT_EQ(skin->pivotX(), 0) << "a pivot set from a layout lasts until the next resize";

    skin->setHFlip(true);
    EXPECT_EQ(skin->pivotX(), 30);
    skin->setWidth(51);
    EXPECT_EQ(skin->pivotX(), 51);
    // Dropping the explicit 51 brings back the texture's 100, and the pivot has to follow or the
    // mirror would slide off its area.
    skin->readjustSize();
    EXPECT_EQ(skin->pivotX(), 100) << "the texture's width once the explicit size is forgotten";

    // A readjustment that keeps the size raises no resize, and still lays the flips out.
    skin->setPivotX(5);
    skin->readjustSize();
    EXPECT_EQ(skin->pivotX(), 100);
}

TEST(ImageSkinTest, white_removes_a_states_colour_which_then_reads_white_and_shows_the_fallback) {
    auto skin = std::make_shared<ImageSkin>(texture(10, 10));
    skin->setDefaultColor(0x336699);
    skin->setColorForState("up", 0xFF0000);
    EXPECT_EQ(skin->getColorForState("up"), 0xFF0000u);
    EXPECT_EQ(skin->color(), 0xFF0000u);
    // White takes the entry out instead of storing it, so the shown colour drops back to the
    // default 0x336699, while the getter of this class answers white for a state without an entry.
    skin->setColorForState("up", 0xFFFFFF);
    EXPECT_EQ(skin->getColorForState("up"), 0xFFFFFFu);
    EXPECT_EQ(skin->color(), 0x336699u) << "the kit's fallback colour";
    // The qualified call reaches the base class's getter, whose empty optional shows that nothing
    // is stored; the skin's own getter would answer white in either case.
    EXPECT_FALSE(skin->ui::ImageSkin::getColorForState("up")) << "white is never stored";
    EXPECT_EQ(skin->getColorForState("down"), 0xFFFFFFu) << "a state never given a colour";
}

}  // namespace
}  // namespace lumi
