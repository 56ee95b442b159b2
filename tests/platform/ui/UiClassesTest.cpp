/*
 * Drives the UI controls through the reflection registry, by class and property name, and then
 * reads the typed objects to see that the values arrived. The fixture fills a fresh registry for
 * each test, and make creates objects from it as a layout would. Refused values come back as error
 * results, so the tests check ok() and then the state that is left. The last test covers
 * properties a label holds for a renderer that does not exist yet.
 */
#include "platform/ui/UiClasses.h"

#include <gtest/gtest.h>

#include "platform/display/DisplayClasses.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/text/TextClasses.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/TextureClasses.h"
#include "platform/ui/AnchorLayoutData.h"
#include "platform/ui/BitmapFontTextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontStylesSet.h"
#include "platform/ui/KitReport.h"
#include "platform/ui/Label.h"

namespace lumi::ui {
namespace {

class UiClassesTest : public ::testing::Test {
protected:
    // The UI classes are registered last, after the geometry, texture, display and text classes.
    // Keep this order when adding a group, so that a class is registered after those it refers to.
    void SetUp() override {
        registerGeometryClasses(*registry);
        registerTextureClasses(*registry);
        registerDisplayClasses(*registry);
        registerTextClasses(*registry, std::make_shared<BitmapFontRegistry>());
        registerUiClasses(*registry);
    }
    // A failed creation is recorded but does not stop the test. The caller then gets an undefined
    // Value, and later calls on it fail in their turn.
    Value make(const char* name, std::initializer_list<Value> args = {}) {
        auto r = registry->create(kLayoutElements, name, args);
        EXPECT_TRUE(r.ok()) << name << ": " << r.message();
        return r.ok() ? r.value() : Value();
    }
    std::shared_ptr<ReflectRegistry> registry = std::make_shared<ReflectRegistry>();
};

TEST_F(UiClassesTest, every_kit_class_is_creatable_by_name_and_the_registrations_are_complete) {
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(registry->problems().empty()) << registry->problems().front();
    for (const char* name :
         {"control.controls.LayoutGroup", "control.controls.Button", "control.controls.ToggleButton",
          "control.controls.Label", "control.controls.TextInput", "control.controls.Slider",
          "control.controls.ImageLoader", "control.controls.text.BitmapFontTextRenderer",
          "control.controls.text.TextFieldTextRenderer", "control.controls.text.TextBlockTextRenderer",
          "control.layout.AnchorLayout", "control.layout.HorizontalLayout", "control.layout.VerticalLayout",
          "control.layout.AnchorLayoutData", "control.skins.ImageSkin", "control.text.TextFormat",
          "control.text.BitmapFontTextFormat", "control.text.FontStylesSet"}) {
        make(name);
    }
    // Kinds follow the class hierarchy: a toggle button counts as a Button and as a Control, while
    // a label is no Button.
    const Value toggle = make("control.controls.ToggleButton");
    EXPECT_TRUE(registry->isKindOf(toggle, "control.controls.Button"));
    EXPECT_TRUE(registry->isKindOf(toggle, "control.controls.Control"));
    EXPECT_FALSE(registry->isKindOf(make("control.controls.Label"), "control.controls.Button"));
}

TEST_F(UiClassesTest, properties_set_by_name_reach_the_controls_as_a_layout_sets_them) {
    const Value button = make("control.controls.Button");
    EXPECT_TRUE(registry->setProperty(button, "label", Value("Spin")).ok());
    EXPECT_TRUE(registry->setProperty(button, "horizontalAlign", Value("right")).ok());
    EXPECT_TRUE(registry->setProperty(button, "width", Value(120.0)).ok());
    // The property named right is not set by name in this test, so the 0 read from right() below
    // comes from construction. The horizontalCenter of 5 comes from the property.
    const Value data = make("control.layout.AnchorLayoutData", {Value(0.0), Value(0.0)});
    EXPECT_TRUE(registry->setProperty(data, "horizontalCenter", Value(5.0)).ok());
    EXPECT_TRUE(registry->setProperty(button, "layoutData", data).ok());
    // The refusal must leave the earlier value alone, which is why Right is still expected further
    // down.
    EXPECT_FALSE(registry->setProperty(button, "horizontalAlign", Value("middle")).ok());
    auto b = registry->cast<Button>(button);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->label(), "Spin");
    EXPECT_EQ(b->horizontalAlign(), HorizontalAlign::Right);
    EXPECT_EQ(b->explicitWidth(), 120);
    auto d = std::dynamic_pointer_cast<AnchorLayoutData>(b->layoutData());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->right(), 0);
    EXPECT_EQ(d->horizontalCenter(), 5);
    EXPECT_EQ(registry->getProperty(button, "currentState").value().asString().value_or(""), "up");
    // A layout's text styles reach the label.
    const Value styles = make("control.text.FontStylesSet");
    EXPECT_TRUE(registry->setProperty(button, "fontStyles", styles).ok());
    // This compares pointers: the button holds the very object the layout made, so later changes
    // to those styles are seen by both.
    EXPECT_EQ(b->fontStyles(), registry->cast<FontStylesSet>(styles));
    // The factory is set before validate, after which the label's renderer exists and shares the
    // button's styles object.
    b->setLabelFactory([] { return std::make_shared<BitmapFontTextRenderer>(); });
    b->validate();
    ASSERT_TRUE(b->labelTextRenderer());
    EXPECT_EQ(b->labelTextRenderer()->fontStyles(), b->fontStyles());

    const Value loader = make("control.controls.ImageLoader");
    EXPECT_FALSE(registry->setProperty(loader, "source", Value("http://picture")).ok()) << "a URL is refused";
}

TEST_F(UiClassesTest, a_labels_renderer_properties_are_set_on_its_renderer_by_name) {
    // The accessor hands out a reference to state shared by labels, so the test must set it back
    // to null at its end or later tests would find this registry.
    Label::propertyRegistry() = registry;
    auto fonts = std::make_shared<BitmapFontRegistry>();
    auto label = std::make_shared<Label>();
    label->setTextRendererFactory([] { return std::make_shared<BitmapFontTextRenderer>(); });
    // There is no renderer at this point. The label keeps the names and values and applies them to
    // the renderer once validate has made it.
    label->setTextRendererProperty("smoothing", Value(false));
    label->setTextRendererProperty("noSuchProperty", Value(1.0));
    std::vector<std::string> warnings;
    // The sink writes to a local vector through a reference, so the former sink has to be put back
    // before that vector goes out of scope.
    auto old = KitReport::setSink([&](std::string_view m, bool) { warnings.emplace_back(m); });
    label->validate();
    KitReport::setSink(std::move(old));
    auto renderer = std::dynamic_pointer_cast<BitmapFontTextRenderer>(label->textRenderer());
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->smoothing());
    // One bad name costs one warning and does not stop the others, since smoothing was still
    // switched off.
    EXPECT_EQ(warnings.size(), 1u) << "the unknown name is reported and skipped";
    Label::propertyRegistry() = nullptr;
}

}  // namespace
}  // namespace lumi::ui
