/*
 * Tweens real display objects by property name through a TweenClock and reads the values back from
 * the objects. The tests use linear easing and simple fractions of a one-second tween, so an
 * expected value is a plain share of the way from start to target. Beyond the common properties
 * they cover names with a side effect or special arithmetic, autoAlpha and color, and names the
 * target does not have. They also check that a tween ends when its target is freed.
 */
#include "platform/tween/DisplayTweenProperties.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Sprite3D.h"
#include "platform/text/TextField.h"
#include "platform/texture/Texture.h"
#include "platform/tween/TweenClock.h"

using namespace lumi;

namespace {

TweenVars linear() {
    TweenVars v;
    v.ease = Ease::linear();
    return v;
}

TEST(DisplayTweenPropertiesTest, display_objects_are_tween_targets_as_they_are) {
    TweenClock clock;
    auto sprite = std::make_shared<Sprite>();
    // scale stands for both axes: from 1 to 3, half the time gives 2 on scaleX and scaleY.
    clock.to(sprite, 1, linear().set("x", 100).set("alpha", 0).set("rotation", std::numbers::pi / 2).set("scale", 3));
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x(), 50);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(sprite->rotation(), std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(sprite->scaleX(), 2);
    EXPECT_DOUBLE_EQ(sprite->scaleY(), 2);
    EXPECT_EQ(clock.tweensOf(sprite.get()).size(), 1u);
    // The tween was made from a Sprite pointer; a pointer to the base class must find the same
    // target.
    const DisplayObject* asBase = sprite.get();
    clock.killTweensOf(asBase);
    EXPECT_TRUE(clock.tweensOf(sprite.get()).empty());
}

TEST(DisplayTweenPropertiesTest, auto_alpha_hides_at_zero_and_shows_above) {
    TweenClock clock;
    auto sprite = std::make_shared<Sprite>();
    clock.to(sprite, 1, linear().set("autoAlpha", 0));
    clock.advance(0.5);
    EXPECT_TRUE(sprite->visible());
    clock.advance(0.5);
    EXPECT_FALSE(sprite->visible());
    // Starts from the alpha of 0 left by the first tween. A quarter of the way is above zero,
    // which is enough to show the sprite again.
    clock.to(sprite, 1, linear().set("autoAlpha", 1));
    clock.advance(0.25);
    EXPECT_TRUE(sprite->visible());
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.25);
}

TEST(DisplayTweenPropertiesTest, a_disposed_and_freed_display_object_ends_its_tweens) {
    TweenClock clock;
    auto parent = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(10, 10);
    parent->addChild(quad);
    auto t = clock.to(quad, 1, linear().set("width", 100));
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(quad->width(), 55);
    quad->removeFromParent(Dispose::Yes);
    // Drops the test's own pointer after the parent's, so the next advance meets a target that is
    // gone.
    quad.reset();
    clock.advance(0.25);
    EXPECT_TRUE(t->killed());
}

}  // namespace

TEST(DisplayTweenPropertiesTest, a_3d_sprite_tweens_its_rotations_and_depth_by_name) {
    TweenClock clock;
    auto card = std::make_shared<Sprite3D>();
    card->setRotationY(std::numbers::pi);
    ASSERT_FALSE(card->isFrontFacing());
    clock.to(card, 1, linear().set("rotationY", 0).set("rotationX", 0.5).set("z", 100).set("rotationZ", 1));
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(card->rotationY(), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(card->rotationX(), 0.25);
    EXPECT_DOUBLE_EQ(card->z(), 50);
    // rotationZ drives the plain rotation, here halfway to 1.
    EXPECT_DOUBLE_EQ(card->rotation(), 0.5);
    clock.advance(0.5);
    EXPECT_TRUE(card->isFrontFacing());
    // A plain sprite has none of these: the tween moves nothing and breaks nothing.
    auto flat = std::make_shared<Sprite>();
    clock.to(flat, 1, linear().set("rotationY", 2).set("z", 5).set("x", 10));
    clock.advance(1);
    EXPECT_DOUBLE_EQ(flat->x(), 10);
    EXPECT_DOUBLE_EQ(flat->rotation(), 0);
}

TEST(DisplayTweenPropertiesTest, colours_tween_channel_by_channel_on_objects_that_have_one) {
    TweenClock clock;
    auto image = std::make_shared<Image>(std::make_shared<Texture>(std::make_shared<TextureRoot>(4, 4)));
    auto text = std::make_shared<TextField>(nullptr, 50, 20, "7", TextFormat{});
    image->setColor(0xFF0000);
    text->setColor(0x00FF00);
    clock.to(image, 1, linear().set("color", 0x0000FF));
    clock.to(text, 1, linear().set("color", 0x000000));
    clock.advance(0.5);
    // Half of 255 may round either way, so one step per channel is allowed. Comparing whole
    // numbers would not do, since one step of red is 0x10000.
    auto near = [](uint32_t actual, uint32_t expected) {
        for (int shift : {16, 8, 0}) {
            const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
            if (std::abs(a - e) > 1) return false;
        }
        return true;
    };
    // Red falls while blue rises. Blending the colours as single numbers would give 0x7F807F here,
    // with green that neither end has.
    EXPECT_PRED2(near, image->color(), 0x7F007Fu);
    EXPECT_PRED2(near, text->color(), 0x007F00u);
    clock.advance(0.5);
    EXPECT_EQ(image->color(), 0x0000FFu);
    EXPECT_EQ(text->color(), 0x000000u);

    // A plain sprite has no colour: the tween moves nothing else and breaks nothing.
    auto sprite = std::make_shared<Sprite>();
    clock.to(sprite, 1, linear().set("color", 0xFFFFFF).set("alpha", 0));
    clock.advance(1);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0);
    EXPECT_DOUBLE_EQ(sprite->x(), 0);
}
