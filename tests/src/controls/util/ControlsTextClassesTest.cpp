/*
 * Checks the number formatters and the labels by creating them from a registry and using only
 * names to set properties and call operations. The helpers report a failed call with the member's
 * name and let the test go on with an empty Value. Formatter results are compared as text, while
 * the label tests look at the renderer that comes out of a factory object and at translated text
 * that follows its data.
 */
#include "controls/util/ControlsTextClasses.h"

#include <gtest/gtest.h>

#include "controls/layout/extensions/Label.h"
#include "controls/ui/controls/LocLabel.h"
#include "core/util/i18n/I18NManager.h"
#include "platform/reflect/ReflectGroup.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/ui/BitmapFontTextRenderer.h"
#include "platform/ui/UiClasses.h"
#include "platform/value/Array.h"

namespace lumi {
namespace {

// Layout files make the text elements by name and set them up as layouts do.
class ControlsTextClassesTest : public ::testing::Test {
protected:
    ControlsTextClassesTest() {
        ui::registerUiClasses(registry);
        registerControlsTextElements(registry);
    }
    // The translation bundles are class-wide state, so they are reset after each test to keep one
    // test's texts out of the next.
    ~ControlsTextClassesTest() override { I18NManager::reset(); }
    Value make(const char* name) {
        auto made = registry.create(kLayoutElements, name);
        EXPECT_TRUE(made.ok()) << name << ": " << made.message();
        return made.ok() ? made.value() : Value();
    }
    Value call(const Value& object, const char* operation, std::initializer_list<Value> args) {
        auto result = registry.callOperation(object, operation, args);
        EXPECT_TRUE(result.ok()) << operation << ": " << result.message();
        return result.ok() ? result.value() : Value();
    }
    void set(const Value& object, const char* name, const Value& value) {
        auto result = registry.setProperty(object, name, value);
        EXPECT_TRUE(result.ok()) << name << ": " << result.message();
    }

    ReflectRegistry registry;
};

TEST_F(ControlsTextClassesTest, formatters_are_configured_by_name) {
    const Value f = make("layout.extensions.NumberFormatter");
    set(f, "abbreviation", Value("Thousand"));
    set(f, "fractionalDigits", Value(2));
    // 1999999 is 1.999999 million, and the two decimals are cut, not rounded, so the text is 1.99M
    // and not 2.00M. The Thousand setting does not stop larger numbers from using M.
    EXPECT_EQ(call(f, "format", {Value(1999999)}).asString(), "1.99M");
    set(f, "abbreviation", Value::null());
    // Setting null is not an error: the property falls back to the name None.
    EXPECT_EQ(registry.getProperty(f, "abbreviation").value().asString(), "None");
    set(f, "abbreviation", Value("Thousand"));
    // split returns the pieces as an array, with the suffix at index 1; for 2500 that is K.
    const Value parts = call(f, "split", {Value(2500)});
    ASSERT_TRUE(parts.asArray());
    EXPECT_EQ(parts.asArray()->at(1).asString(), "K");

    const Value preset = make("layout.extensions.DefaultNumberFormatter");
    EXPECT_TRUE(registry.isKindOf(preset, "layout.extensions.INumericalFormatter"));
    EXPECT_EQ(call(preset, "format", {Value(1234567)}).asString(), "1M");

    const Value ordinal = make("layout.extensions.OrdinalFormatter");
    set(ordinal, "useLowerCase", Value(false));
    EXPECT_EQ(call(ordinal, "format", {Value(2)}).asString(), "2ND");
    EXPECT_TRUE(registry.isKindOf(make("layout.extensions.DefaultCurrencyFormatter"), "layout.extensions.CurrencyFormatter"));
}

TEST_F(ControlsTextClassesTest, labels_take_their_factory_object_and_parameters_from_layouts) {
    const Value label = make("layout.extensions.Label");
    set(label, "textRendererFactoryObject", make("layout.extensions.BitmapFontTextRendererFactory"));
    set(label, "font", Value("Gold"));
    set(label, "text", Value("1M"));
    auto typed = registry.cast<Label>(label);
    ASSERT_TRUE(typed);
    // The label is on no stage here, so validate is called directly before the renderer and the
    // font styles are read.
    typed->validate();
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::BitmapFontTextRenderer>(typed->textRenderer()));
    EXPECT_EQ(typed->fontStyles()->format().font, "Gold");

    // The text {UI.win} is looked up as key win in bundle UI, giving "Won {0}", and {0} is then
    // filled from the first entry of data, which makes "Won 5".
    I18NManager::setBundles({{"UI", {{"win", "Won {0}"}}}});
    const Value loc = make("ui.controls.LocLabel");
    auto list = Array::make();
    list->push(Value(5));
    set(loc, "data", Value(list));
    set(loc, "text", Value("{UI.win}"));
    EXPECT_EQ(registry.getProperty(loc, "text").value().asString(), "Won 5");
    // A bare 7 works like a list of one entry, and the text is filled in again without being set a
    // second time.
    call(loc, "setData", {Value(7)});
    EXPECT_EQ(registry.getProperty(loc, "text").value().asString(), "Won 7");
    set(loc, "translation", Value::null());
    // Clearing the translation leaves the last resolved text in place.
    EXPECT_EQ(registry.getProperty(loc, "text").value().asString(), "Won 7");
}

}  // namespace
}  // namespace lumi
