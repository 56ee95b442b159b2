/*
 * Exercises the nativeFilters property on two text renderers by feeding it JSON lists as a layout
 * would write them. The fixture registers the classes and offers a maker by name and a JSON
 * parser; each test sets the list through the registry and reads the result from the typed
 * renderer. One renderer sorts filters, gradients and colours into layers, while its base kind
 * keeps a flat list of bitmap filters. A list that is refused must come with a message and leave
 * the earlier layers in place.
 */
#include "controls/util/ControlsGradientTextClasses.h"

#include <gtest/gtest.h>

#include "controls/ui/controls/support/Gradient.h"
#include "controls/ui/controls/text/VTGTextFieldTextRenderer.h"
#include "platform/graphics/DropShadowFilter.h"
#include "platform/graphics/GlowFilter.h"
#include "platform/graphics/GraphicsClasses.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/ReflectGroup.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/ui/UiClasses.h"
#include "platform/value/Array.h"

namespace lumi {
namespace {

// Layouts name the renderer and give it its filter list as the layout file writes it.
class ControlsGradientTextClassesTest : public ::testing::Test {
protected:
    ControlsGradientTextClassesTest() {
        ui::registerUiClasses(registry);
        registerGraphicsClasses(registry);
        registerControlsGradientTextElements(registry);
    }
    // A failed creation is recorded but does not stop the test: an empty Value comes back, and the
    // caller's ASSERT on the cast is what ends it.
    Value make(const char* name) {
        auto made = registry.create(kLayoutElements, name);
        EXPECT_TRUE(made.ok()) << name << ": " << made.message();
        return made.ok() ? made.value() : Value();
    }
    static Value json(std::string_view text) {
        auto parsed = json::parse(text);
        EXPECT_TRUE(parsed.ok());
        return parsed.value;
    }
    ReflectRegistry registry;
};

TEST_F(ControlsGradientTextClassesTest, a_filter_list_written_in_a_layout_makes_its_filters_and_gradients) {
    const Value r = make("ui.controls.text.VTGTextFieldTextRenderer");
    const auto renderer = registry.cast<VTGTextFieldTextRenderer>(r);
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(registry.isKindOf(r, "control.controls.text.TextFieldTextRenderer"));
    const Value list = json(R"([
        {"cls": "scene.graphics.GlowFilter", "constructorParams": [{"value": "0x00FF00"}], "params": {"blurX": 4}},
        {"cls": "ui.controls.support.Gradient", "params": {"colors": [16776960, 16711680], "ratios": [0, 1], "rotation": 0}},
        {"cls": "scene.graphics.DropShadowFilter"},
        {"color": 2164195328, "blendMode": "add"}
    ])");
    ASSERT_TRUE(registry.setProperty(r, "nativeFilters", list).ok());
    const auto& layers = renderer->layers();
    // Four entries give two layers, because the gradient and the plain colour each form one. The
    // glow written ahead of the gradient joins the first layer's beforeFilters, and the shadow
    // written after it joins the same layer's afterFilters.
    ASSERT_EQ(layers.size(), 2u);
    ASSERT_EQ(layers[0].beforeFilters.size(), 1u);
    const auto glow = std::dynamic_pointer_cast<GlowFilter>(layers[0].beforeFilters[0]);
    ASSERT_TRUE(glow);
    // The colour came in as the text "0x00FF00" in constructorParams and must arrive as a number,
    // while blurX came in separately through params.
    EXPECT_EQ(glow->settings().color, 0x00FF00u);
    EXPECT_EQ(glow->settings().blurX, 4);
    ASSERT_TRUE(layers[0].gradient);
    // The layout writes colours in decimal: 16776960 is 0xFFFF00 and 16711680 is 0xFF0000.
    EXPECT_EQ(layers[0].gradient->colors(), (std::vector<uint32_t>{0xFFFF00, 0xFF0000}));
    EXPECT_EQ(layers[0].gradient->rotation(), 0);
    ASSERT_EQ(layers[0].afterFilters.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<DropShadowFilter>(layers[0].afterFilters[0]));
    // 2164195328 is 0x80FF0000. The color accessor keeps all 32 bits, and alpha is taken from the
    // top byte: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_EQ(layers[1].color(), 2164195328u);
    EXPECT_NEAR(layers[1].alpha, 128.0 / 255, 1e-12);
    EXPECT_EQ(layers[1].blendMode, "add");
    // Reading the property gives the list as it was written, four entries long, and not the two
    // layers made from it.
    const Value back = registry.getProperty(r, "nativeFilters").value();
    ASSERT_TRUE(back.asArray());
    EXPECT_EQ(back.asArray()->size(), 4u);

    ASSERT_TRUE(registry.setProperty(r, "smoothing", Value("linear")).ok());
    ASSERT_TRUE(registry.setProperty(r, "minSize", Value(9)).ok());
    EXPECT_EQ(renderer->smoothing(), "linear");
    EXPECT_EQ(renderer->minSize(), 9);
}

TEST_F(ControlsGradientTextClassesTest, a_list_with_an_entry_that_cannot_be_made_is_refused_whole) {
    const Value r = make("ui.controls.text.VTGTextFieldTextRenderer");
    const auto renderer = registry.cast<VTGTextFieldTextRenderer>(r);
    // A bare number counts as a colour entry, so this sets a single layer of 0xFF0000 for the
    // refused lists to leave untouched.
    ASSERT_TRUE(registry.setProperty(r, "nativeFilters", json(R"([16711680])")).ok());
    // The cases are an unknown class, a value of the wrong type, an unknown setting,
    // constructorParams that is not a list, and an object where the list itself should be.
    for (const char* bad : {R"([{"cls": "scene.graphics.NoSuchFilter"}])",
                            R"([{"cls": "scene.graphics.GlowFilter", "params": {"blurX": "wide"}}])",
                            R"([{"cls": "scene.graphics.GlowFilter", "params": {"noSuchSetting": 1}}])",
                            R"([{"cls": "scene.graphics.GlowFilter", "constructorParams": 7}])", R"({"color": 1})"}) {
        SCOPED_TRACE(bad);
        const ReflectResult set = registry.setProperty(r, "nativeFilters", json(bad));
        EXPECT_FALSE(set.ok());
        EXPECT_FALSE(set.message().empty());
        ASSERT_EQ(renderer->layers().size(), 1u) << "the list before stays";
        EXPECT_EQ(renderer->layers()[0].color(), 0xFF0000u);
    }
}

TEST_F(ControlsGradientTextClassesTest, the_kits_renderer_takes_bitmap_filters_only) {
    const Value kit = make("control.controls.text.TextFieldTextRenderer");
    const auto renderer = registry.cast<ui::TextFieldTextRenderer>(kit);
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(registry.setProperty(kit, "nativeFilters", json(R"([{"cls": "scene.graphics.BlurFilter"}])")).ok());
    EXPECT_EQ(renderer->nativeFilters().size(), 1u);
    // A colour and a gradient are both valid entries for the renderer in the tests above, but are
    // refused here.
    EXPECT_FALSE(registry.setProperty(kit, "nativeFilters", json(R"([16711680])")).ok());
    EXPECT_FALSE(registry.setProperty(kit, "nativeFilters", json(R"([{"cls": "ui.controls.support.Gradient"}])")).ok());
    // Null is a valid value that empties the list, unlike the refused ones, which return a
    // failure.
    ASSERT_TRUE(registry.setProperty(kit, "nativeFilters", Value::null()).ok());
    EXPECT_TRUE(renderer->nativeFilters().empty());
}

}  // namespace
}  // namespace lumi
