/*
 * Builds filters and display objects by class name through a reflection registry, sets their
 * properties by name, and checks the typed objects behind the values. Each test makes its own
 * Registry, which registers the class groups first; create and setProperty then work on Values,
 * and cast gives access to the object that a Value refers to.
 */
#include "platform/graphics/GraphicsClasses.h"

#include <gtest/gtest.h>

#include "platform/display/DisplayClasses.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite3D.h"
#include "platform/graphics/DropShadowFilter.h"
#include "platform/graphics/FilterChain.h"
#include "platform/graphics/GlowFilter.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/TextureClasses.h"

using namespace lumi;

namespace {

struct Registry {
    ReflectRegistry registry;
    Registry() {
        registerDisplayClasses(registry);
        registerTextureClasses(registry);
        registerGeometryClasses(registry);
        registerGraphicsClasses(registry);
    }
    // A failed creation is recorded with the class name and message, but does not stop the test
    // here, since EXPECT_TRUE is not fatal.
    Value create(std::string_view name, std::initializer_list<Value> args = {}) {
        auto r = registry.create(kLayoutElements, name, args);
        EXPECT_TRUE(r.ok()) << name << ": " << r.message();
        return r.value();
    }
};

}  // namespace

TEST(GraphicsClassesTest, filters_are_made_and_set_by_name_and_an_element_takes_one) {
    Registry r;
    EXPECT_TRUE(r.registry.problems().empty());
    // Arguments fill the constructor's parameters in order: colour, alpha, blurX. Those left out
    // keep their defaults, as blurY shows below.
    const Value glow = r.create("scene.graphics.GlowFilter", {0x00FF00, 0.5, 8});
    auto g = r.registry.cast<GlowFilter>(glow);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->settings().color, 0x00FF00u);
    EXPECT_DOUBLE_EQ(g->settings().alpha, 0.5);
    EXPECT_DOUBLE_EQ(g->settings().blurX, 8);
    EXPECT_DOUBLE_EQ(g->settings().blurY, 6);  // its default
    const uint64_t before = g->version();
    EXPECT_TRUE(r.registry.setProperty(glow, "knockout", true).ok());
    // A colour may also be given as a "#RRGGBB" string, which is converted to the number the
    // setting holds.
    EXPECT_TRUE(r.registry.setProperty(glow, "color", "#FF8000").ok());
    EXPECT_TRUE(g->settings().knockout);
    EXPECT_EQ(g->settings().color, 0xFF8000u);
    EXPECT_GT(g->version(), before);  // a change by name refilters

    // The name also resolves without its package prefix, unlike the full names used for the other
    // classes.
    const Value shadow = r.create("DropShadowFilter", {6, 90});
    EXPECT_TRUE(r.registry.setProperty(shadow, "hideObject", true).ok());
    auto s = r.registry.cast<DropShadowFilter>(shadow);
    EXPECT_DOUBLE_EQ(s->settings().angle, 90);
    EXPECT_TRUE(s->settings().hideObject);

    const Value chain = r.create("scene.graphics.FilterChain", {glow, shadow});
    EXPECT_EQ(r.registry.cast<FilterChain>(chain)->filters().size(), 2u);

    const Value quad = r.create("scene.display.Quad", {10, 10});
    EXPECT_TRUE(r.registry.setProperty(quad, "filter", glow).ok());
    EXPECT_TRUE(r.registry.setProperty(quad, "cacheAsBitmap", true).ok());
    // The quad holds the very same filter object, not a copy, so later changes to glow would reach
    // it.
    EXPECT_EQ(r.registry.cast<Quad>(quad)->filter(), g);
    EXPECT_FALSE(r.registry.setProperty(quad, "filter", 12).ok());  // not a filter: unchanged
    // Null is a valid value for this property and clears the filter, whereas the number above is
    // refused.
    EXPECT_TRUE(r.registry.setProperty(quad, "filter", Value::null()).ok());
    EXPECT_EQ(r.registry.cast<Quad>(quad)->filter(), nullptr);
}

TEST(GraphicsClassesTest, a_3d_sprite_is_a_layout_element_with_its_rotations) {
    Registry r;
    const Value card = r.create("scene.display.Sprite3D");
    // Rotations are in radians, so this is half a turn about the vertical axis and leaves the card
    // showing its back.
    EXPECT_TRUE(r.registry.setProperty(card, "rotationY", 3.141592653589793).ok());
    EXPECT_TRUE(r.registry.setProperty(card, "z", 20).ok());
    EXPECT_EQ(r.registry.getProperty(card, "isFrontFacing").value().asBool(), false);
    EXPECT_DOUBLE_EQ(r.registry.cast<Sprite3D>(card)->z(), 20);
}
