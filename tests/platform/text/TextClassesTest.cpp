/*
 * Checks that the reflection registry can build and drive text fields by name, with arguments and
 * property values given as loose values that it converts. Both tests fill a registry from the
 * text, display, texture and geometry registration functions, create objects through the layout
 * elements domain, and cast the resulting values back to C++ types to look at the real state. The
 * first test follows one field through creation and a table of property writes; the second replays
 * a sequence of object links and then checks that the whole group is freed.
 */
#include "platform/text/TextClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/DisplayClasses.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/text/TextField.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/TextureClasses.h"
#include "support/FontFixture.h"

using namespace lumi;

namespace {

// The text classes are registered first here, while the second test registers the display classes
// first, so both orders are exercised. Conflicts are looked for afterwards through problems(),
// once the four calls are done.
struct TextRegistry {
    ReflectRegistry registry;
    TextRegistry() {
        registerTextClasses(registry, lumi::testing::pixelFontRegistry());
        registerDisplayClasses(registry);
        registerTextureClasses(registry);
        registerGeometryClasses(registry);
    }
};

}  // namespace

TEST(TextClassesTest, a_text_field_is_created_by_name_and_set_by_name) {
    TextRegistry t;
    EXPECT_TRUE(t.registry.problems().empty());
    // Arguments go by position: width, height, text, font name, size, colour. The colour is given
    // as a string and must arrive as the number 0xFF0000.
    const ReflectResult made =
        t.registry.create(kLayoutElements, "scene.text.TextField", {200, 30, "Hi", "PixelFont", 12, "#FF0000"});
    ASSERT_TRUE(made.ok()) << made.message();
    auto field = t.registry.cast<TextField>(made.value());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "Hi");
    EXPECT_EQ(field->format().font, "PixelFont");
    EXPECT_EQ(field->format().size, 12);
    EXPECT_EQ(field->format().color, 0xFF0000u);
    EXPECT_EQ(field->boxWidth(), 200);
    EXPECT_TRUE(field->fontError().empty()) << field->fontError();  // the fonts given at registration
    // Width and height are the required arguments: one number cannot construct a field, two can,
    // and the remaining arguments may be left out.
    EXPECT_EQ(t.registry.create(kLayoutElements, "scene.text.TextField", {200}).status(), ReflectStatus::CannotConstruct);
    EXPECT_TRUE(t.registry.create(kLayoutElements, "scene.text.TextField", {10, 10}).ok());
    // The text field counts as a display object although that base comes from a different
    // registration function, so the kinds have to link up across them.
    EXPECT_TRUE(t.registry.isKindOf(made.value(), "scene.display.DisplayObject"));

    struct Row {
        const char* name;
        Value value;
        ReflectStatus status;
        ReflectKind kind;
    };
    // The rows run in order on the same field, so later rows see what earlier ones left. Values
    // are deliberately of another type in places: the number 12 becomes the text "12", and the
    // string "18" becomes the size 18. "middle" is not one of the choices and must be refused
    // without disturbing the "left" set one row before, which the check of hAlign after the loop
    // relies on.
    const std::vector<Row> rows{
        {"text", 12, ReflectStatus::Ok, ReflectKind::Text},
        {"fontName", "Other", ReflectStatus::Ok, ReflectKind::Text},
        {"fontSize", "18", ReflectStatus::Ok, ReflectKind::Number},
        {"color", 0x00FF00, ReflectStatus::Ok, ReflectKind::Color},
        {"hAlign", "left", ReflectStatus::Ok, ReflectKind::Choice},
        {"hAlign", "middle", ReflectStatus::CannotConvert, ReflectKind::Choice},
        {"vAlign", "bottom", ReflectStatus::Ok, ReflectKind::Choice},
        {"autoScale", true, ReflectStatus::Ok, ReflectKind::Flag},
        {"autoSize", "bothDirections", ReflectStatus::Ok, ReflectKind::Choice},
        {"wordWrap", "true", ReflectStatus::Ok, ReflectKind::Flag},
        {"letterSpacing", 2, ReflectStatus::Ok, ReflectKind::Number},
        {"leading", "3", ReflectStatus::Ok, ReflectKind::Number},
        {"kerning", false, ReflectStatus::Ok, ReflectKind::Flag},
        {"batchable", true, ReflectStatus::Ok, ReflectKind::Flag},
        {"x", 4, ReflectStatus::Ok, ReflectKind::Number},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The value itself is checked after the loop on the C++ object, so a setter that reports
        // Ok but stores nothing is still caught.
        EXPECT_EQ(t.registry.setProperty(made.value(), row.name, row.value).status(), row.status);
        EXPECT_EQ(t.registry.propertyKind("scene.text.TextField", row.name), row.kind);
    }
    const TextFormat& f = field->format();
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(f.font, "Other");
    EXPECT_EQ(f.size, 18);
    EXPECT_EQ(f.color, 0x00FF00u);
    EXPECT_EQ(f.hAlign, HAlign::Left);
    EXPECT_EQ(f.vAlign, VAlign::Bottom);
    EXPECT_EQ(f.letterSpacing, 2);
    EXPECT_EQ(f.leading, 3);
    EXPECT_FALSE(f.kerning);
    EXPECT_TRUE(field->autoScale());
    EXPECT_EQ(field->autoSize(), TextField::AutoSize::Both);
    EXPECT_TRUE(field->wordWrap());
    EXPECT_TRUE(field->batchable());
    EXPECT_EQ(field->x(), 4);
    // A choice is read back as the word it was set with, though the field itself holds the enum
    // value HAlign::Left.
    EXPECT_EQ(t.registry.getProperty(made.value(), "hAlign").value().asString(), "left");
    EXPECT_EQ(t.registry.getProperty(made.value(), "fontName").value().asString(), "Other");
}

// A script of the reflection fuzzer, step by step: of the objects it makes, the first is given
// the last as its mask; the last, a sprite, then adopts every object without a parent and
// sorts its children. When the script ends and lets go of them, all of them go.
TEST(TextClassesTest, objects_masked_by_the_sprite_that_then_adopts_them_are_freed_with_it) {
    // Weak pointers observe the objects without keeping them alive. The vector sits outside the
    // block so that it outlives the registry, the values and the sprite, which are the strong
    // holders inside it.
    std::vector<std::weak_ptr<DisplayObject>> watched;
    {
        ReflectRegistry registry;
        registerDisplayClasses(registry);
        registerTextClasses(registry, std::make_shared<BitmapFontRegistry>());
        registerTextureClasses(registry);
        registerGeometryClasses(registry);
        struct Create {
            const char* name;
            std::vector<Value> args;
        };
        // Not every creation has to succeed; the loop below keeps just the values that were made,
        // so indexes into made are not indexes into this table.
        const Create creates[] = {
            {"scene.displa+.Sprite", {}},
            {"scene.display.Quad", {10, "0xFF", "leftToRight"}},
            {"scene.text.TextField", {100, 20, "Hi", "Missing", 12}},
            {"scene.display.Sprite", {}},
        };
        std::vector<Value> made;
        for (const Create& c : creates) {
            const ReflectResult r = registry.create(kLayoutElements, c.name, c.args);
            if (r.ok()) made.push_back(r.value());
        }
        ASSERT_FALSE(made.empty());
        for (const Value& m : made) watched.push_back(registry.cast<DisplayObject>(m));
        // The mask is set before the adoption below, so the masking object becomes the parent of
        // the object it masks. If both links owned their target, the two would keep each other
        // alive and the expiry checks at the end would fail.
        EXPECT_TRUE(registry.setProperty(made[0], "mask", made[1]).ok());
        auto sprite = registry.cast<DisplayObjectContainer>(made.back());
        ASSERT_TRUE(sprite);
        // The sprite is itself in the list and must not be added to itself; objects that already
        // have a parent stay where they are.
        for (const Value& m : made)
            if (auto child = registry.cast<DisplayObject>(m); child != sprite && !child->parentPointer()) sprite->addChild(child);
        const int answers[] = {1, 0, 2, 1, 2};  // 2: the comparison throws
        std::size_t calls = 0;
        // An exception from the comparison may leave sortChildren, and the test goes on
        // regardless: what matters is that the child list is still whole afterwards.
        try {
            sprite->sortChildren([&](const DisplayObject&, const DisplayObject&) {
                const int answer = answers[calls++ % 5];
                if (answer == 2) throw std::runtime_error("comparison failed");
                return answer == 1;
            });
        } catch (const std::runtime_error&) {
        }
        // One less than the number made, because the sprite is not its own child. A sort cut short
        // must neither lose nor duplicate a child.
        EXPECT_EQ(sprite->numChildren(), static_cast<int>(made.size()) - 1);
        // This holds only if made[1] is also made.back(), so exactly two creations must have
        // succeeded: the masked object at index 0 and the sprite at index 1.
        EXPECT_EQ(watched[0].lock()->mask(), sprite) << "the mask still applies";
    }
    for (std::size_t i = 0; i < watched.size(); ++i) EXPECT_TRUE(watched[i].expired()) << "object " << i;
}
