#include "platform/tween/DisplayTweenProperties.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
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
    clock.to(sprite, 1, linear().set("x", 100).set("alpha", 0).set("rotation", std::numbers::pi / 2).set("scale", 3));
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x(), 50);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(sprite->rotation(), std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(sprite->scaleX(), 2);
    EXPECT_DOUBLE_EQ(sprite->scaleY(), 2);
    EXPECT_EQ(clock.tweensOf(sprite.get()).size(), 1u);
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
    quad.reset();
    clock.advance(0.25);
    EXPECT_TRUE(t->killed());
}

}  // namespace
