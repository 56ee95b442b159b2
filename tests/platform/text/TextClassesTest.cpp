#include "platform/text/TextClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayClasses.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/text/TextField.h"
#include "platform/texture/TextureClasses.h"
#include "support/FontFixture.h"

using namespace lumi;

namespace {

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
    EXPECT_EQ(t.registry.create(kLayoutElements, "scene.text.TextField", {200}).status(), ReflectStatus::CannotConstruct);
    EXPECT_TRUE(t.registry.create(kLayoutElements, "scene.text.TextField", {10, 10}).ok());
    EXPECT_TRUE(t.registry.isKindOf(made.value(), "scene.display.DisplayObject"));

    struct Row {
        const char* name;
        Value value;
        ReflectStatus status;
        ReflectKind kind;
    };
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
    EXPECT_EQ(t.registry.getProperty(made.value(), "hAlign").value().asString(), "left");
    EXPECT_EQ(t.registry.getProperty(made.value(), "fontName").value().asString(), "Other");
}
