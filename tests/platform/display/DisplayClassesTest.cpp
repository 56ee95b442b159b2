/*
 * Checks the registry that lets display objects be created, changed and called by name. Numbers,
 * strings, null or wrapped objects go in; the registry converts them to what the C++ members take
 * and answers with a status. Classes belong to groups, and creating one through the wrong group
 * fails as if it did not exist. The image tests change an object by name and then read the same
 * object through its C++ interface, so both views are compared.
 */
#include "platform/display/DisplayClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/GradientQuad.h"
#include "platform/display/Image.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureClasses.h"
#include "platform/texture/TextureRoot.h"

using namespace lumi;

namespace {

// A second group, present only to show that classes in one group cannot be created through
// another.
constexpr ReflectGroup kDataModels{"dataModels"};

struct ReelModel {
    double speed = 0;
};

// The display classes registered before the texture and geometry classes they take.
struct DisplayRegistry {
    ReflectRegistry registry;
    // The two textures differ in both sizes, 64 by 32 and 10 by 20, so a width or height tells
    // which one is in use.
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(std::make_shared<TextureRoot>(64, 32));
    std::shared_ptr<Texture> other = std::make_shared<Texture>(std::make_shared<TextureRoot>(10, 20));

    // Display classes refer to types that are added only afterwards; the problems() check in the
    // first test shows that this order is accepted once all are in.
    DisplayRegistry() {
        registerDisplayClasses(registry);
        registerTextureClasses(registry);
        registerGeometryClasses(registry);
        registry.add(ReflectClassBuilder<ReelModel>("util.ReelModel").group(kDataModels).constructor<>());
    }
    Value wrapped(const std::shared_ptr<Texture>& t) const { return registry.wrap(t).value(); }
    Value image() const {
        auto r = registry.create(kLayoutElements, "scene.display.Image", {wrapped(texture)});
        // EXPECT is used because ASSERT returns without a value and so works only in void
        // functions.
        EXPECT_TRUE(r.ok()) << r.message();
        return r.value();
    }
};

}  // namespace

TEST(DisplayClassesTest, elements_are_created_by_name_with_their_constructor_forms) {
    DisplayRegistry d;
    EXPECT_TRUE(d.registry.problems().empty());

    const ReflectResult quad = d.registry.create(kLayoutElements, "scene.display.Quad", {100, 50, 0xFF0000});
    ASSERT_TRUE(quad.ok()) << quad.message();
    auto q = d.registry.cast<Quad>(quad.value());
    ASSERT_TRUE(q);
    EXPECT_EQ(q->width(), 100);
    EXPECT_EQ(q->height(), 50);
    EXPECT_EQ(q->color(), 0xFF0000u);

    struct Row {
        std::string name;
        std::vector<Value> args;
        ReflectStatus status;
    };
    // The statuses keep two failures apart: CannotConstruct for a known class whose arguments are
    // too many, missing or not convertible, NoSuchClass for a name that cannot be created in this
    // group at all. The text 100 is converted to a number, wide is not. DisplayObject and Texture
    // are known to the registry as kinds, yet creating them gives NoSuchClass.
    const std::vector<Row> rows{
        {"scene.display.Quad", {100, 50}, ReflectStatus::Ok},
        {"scene.display.Quad", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ReflectStatus::CannotConstruct},
        {"scene.display.Quad", {"wide", 50}, ReflectStatus::CannotConstruct},
        {"scene.display.Quad", {100, 50, "red"}, ReflectStatus::CannotConstruct},
        {"scene.display.Quad", {}, ReflectStatus::CannotConstruct},
        {"scene.display.GradientQuad", {"100", 20, 0xFF0000, "#0000FF", "leftToRight", 0.5}, ReflectStatus::Ok},
        {"scene.display.GradientQuad", {100, 20, 0, 0, "diagonal"}, ReflectStatus::CannotConstruct},
        {"scene.display.Sprite", {}, ReflectStatus::Ok},
        {"scene.display.MeshBatch", {}, ReflectStatus::Ok},
        {"scene.display.Image", {d.wrapped(d.texture)}, ReflectStatus::Ok},
        {"scene.display.Image", {}, ReflectStatus::CannotConstruct},
        {"scene.display.Image", {Value::null()}, ReflectStatus::CannotConstruct},
        {"scene.display.Image", {7}, ReflectStatus::CannotConstruct},
        {"scene.display.DisplayObject", {}, ReflectStatus::NoSuchClass},
        {"scene.textures.Texture", {}, ReflectStatus::NoSuchClass},
        {"scene.display.Stage", {}, ReflectStatus::NoSuchClass},
        {"util.ReelModel", {}, ReflectStatus::NoSuchClass},  // a data model, never a layout element
        {"scene.geom.Rectangle", {0, 0, 10, 10}, ReflectStatus::Ok},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name + " with " + std::to_string(row.args.size()));
        const ReflectResult r = d.registry.create(kLayoutElements, row.name, row.args);
        EXPECT_EQ(r.status(), row.status) << r.message();
        // A result holds an object exactly when it succeeded.
        EXPECT_EQ(r.value().kind() == ValueKind::Host, r.ok());
    }
    EXPECT_TRUE(d.registry.create(kDataModels, "util.ReelModel").ok());
    // The group check also works the other way: Quad exists, but not among the data models.
    EXPECT_EQ(d.registry.create(kDataModels, "scene.display.Quad", {1, 1}).status(), ReflectStatus::NoSuchClass);
}

TEST(DisplayClassesTest, image_properties_are_set_and_read_by_name) {
    DisplayRegistry d;
    const Value image = d.image();
    auto img = d.registry.cast<Image>(image);
    const Value grid = d.registry.create(kLayoutElements, "scene.geom.Rectangle", {4, 4, 8, 8}).value();
    const Value mask = d.registry.create(kLayoutElements, "scene.display.Quad", {10, 10}).value();
    struct Row {
        const char* name;
        Value value;
        ReflectStatus status;
    };
    for (const Value& five : {Value(5), Value("5")}) {
        // Reset between rounds, or the string round would pass on the 5 left by the number.
        img->setX(0);
        EXPECT_TRUE(d.registry.setProperty(image, "x", five).ok());
        EXPECT_EQ(img->x(), 5);
    }
    // The rows act on one image in order, and a refused row must leave the earlier value. So x
    // stays 5 after abc, the texture stays d.other after 7, a quad and null, and the mask stays
    // the quad after the image is refused as its own mask. A null clears tileGrid but is not
    // accepted for texture.
    const std::vector<Row> rows{
        {"y", "5", ReflectStatus::Ok},
        {"x", "abc", ReflectStatus::CannotConvert},
        {"visible", "false", ReflectStatus::Ok},
        {"nope", 1, ReflectStatus::NoSuchProperty},
        {"texture", d.wrapped(d.other), ReflectStatus::Ok},
        {"texture", 7, ReflectStatus::CannotConvert},
        {"texture", mask, ReflectStatus::CannotConvert},
        {"texture", Value::null(), ReflectStatus::CannotConvert},
        {"scale9Grid", grid, ReflectStatus::Ok},
        {"tileGrid", grid, ReflectStatus::Ok},
        {"tileGrid", Value::null(), ReflectStatus::Ok},
        {"blendMode", "add", ReflectStatus::Ok},
        {"blendMode", "ADD", ReflectStatus::CannotConvert},
        {"mask", mask, ReflectStatus::Ok},
        {"mask", image, ReflectStatus::Failed},  // the display list refuses an object masking itself
        {"color", "#336699", ReflectStatus::Ok},
        {"alpha", "0.5", ReflectStatus::Ok},
        {"smoothing", 0, ReflectStatus::Ok},
        {"name", "Logo", ReflectStatus::Ok},
        {"bounds", grid, ReflectStatus::NotWritable},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ReflectResult r = d.registry.setProperty(image, row.name, row.value);
        EXPECT_EQ(r.status(), row.status) << r.message();
    }
    EXPECT_EQ(img->x(), 5);
    EXPECT_EQ(img->y(), 5);
    EXPECT_FALSE(img->visible());
    EXPECT_EQ(img->texture(), d.other);
    EXPECT_EQ(img->scale9Grid(), (Rectangle{4, 4, 8, 8}));
    EXPECT_FALSE(img->tileGrid());
    EXPECT_EQ(img->blendMode(), BlendMode::Add);
    EXPECT_EQ(img->mask(), d.registry.cast<DisplayObject>(mask));
    EXPECT_EQ(img->color(), 0x336699u);
    EXPECT_EQ(img->alpha(), 0.5);
    EXPECT_FALSE(img->smoothing());
    EXPECT_EQ(img->name(), "Logo");

    // The image was made from the 64 wide texture and kept that size when d.other was set, so
    // doubling gives 128.
    img->setScaleX(2);
    EXPECT_EQ(d.registry.getProperty(image, "width").value().asNumber(), 128);  // the scaled width
    EXPECT_EQ(d.registry.getProperty(image, "blendMode").value().asString(), "add");
    EXPECT_EQ(d.registry.getProperty(image, "color").value().asInteger(), 0x336699);
    // Members of a rectangle read by name are available by key; width is the scaled 128 and x the
    // 5 set above.
    const Value bounds = d.registry.getProperty(image, "bounds").value();
    EXPECT_EQ(bounds["width"].asNumber(), 128);
    EXPECT_EQ(bounds["x"].asNumber(), 5);
    EXPECT_EQ(d.registry.getProperty(image, "scale9Grid").value()["height"].asNumber(), 8);
    EXPECT_TRUE(d.registry.getProperty(image, "tileGrid").value().isNull());
    EXPECT_EQ(d.registry.cast<Texture>(d.registry.getProperty(image, "texture").value()), d.other);
    // The texture read from the image is itself an object with properties; its height is the 20 of
    // d.other.
    EXPECT_EQ(d.registry.getProperty(d.registry.getProperty(image, "texture").value(), "height").value().asNumber(), 20);

    // A kind is asked for by class name, without an object, and the read-only bounds has one too.
    struct Kind {
        const char* name;
        ReflectKind kind;
    };
    for (const Kind& k : std::vector<Kind>{{"x", ReflectKind::Number},
                                           {"visible", ReflectKind::Flag},
                                           {"name", ReflectKind::Text},
                                           {"color", ReflectKind::Color},
                                           {"blendMode", ReflectKind::Choice},
                                           {"scale9Grid", ReflectKind::Rectangle},
                                           {"texture", ReflectKind::Instance},
                                           {"mask", ReflectKind::Instance},
                                           {"bounds", ReflectKind::Rectangle}})
        EXPECT_EQ(d.registry.propertyKind("scene.display.Image", k.name), k.kind) << k.name;
}

TEST(DisplayClassesTest, every_element_has_the_display_object_table) {
    DisplayRegistry d;
    const std::vector<std::pair<std::string, std::vector<Value>>> elements{
        {"scene.display.Sprite", {}},
        {"scene.display.Quad", {1, 1}},
        {"scene.display.GradientQuad", {1, 1, 0, 0}},
        {"scene.display.Image", {d.wrapped(d.texture)}},
        {"scene.display.MeshBatch", {}},
    };
    // The base class can be found although create refuses it, so its own properties serve as the
    // list to test against.
    const ReflectClass* base = d.registry.findClass("scene.display.DisplayObject");
    ASSERT_TRUE(base);
    for (const auto& [name, args] : elements) {
        const Value element = d.registry.create(kLayoutElements, name, args).value();
        for (const auto& p : base->ownProperties()) EXPECT_TRUE(d.registry.hasProperty(element, p.name)) << name << " " << p.name;
        // Setting x on the derived element shows that the inherited entry works, not only that it
        // is listed.
        EXPECT_TRUE(d.registry.setProperty(element, "x", 3).ok());
        EXPECT_EQ(d.registry.cast<DisplayObject>(element)->x(), 3);
    }
}

TEST(DisplayClassesTest, readjust_size_is_the_only_callable_operation_of_an_image) {
    DisplayRegistry d;
    const Value image = d.image();
    auto img = d.registry.cast<Image>(image);
    img->setTexture(d.other);
    EXPECT_EQ(img->width(), 64);  // an image keeps its size when its texture changes
    // None of the three refused calls may touch the image, which the width of 64 and isDisposed
    // confirm.
    EXPECT_EQ(d.registry.callOperation(image, "readjustSize", {1}).status(), ReflectStatus::WrongArguments);
    EXPECT_EQ(d.registry.callOperation(image, "dispose").status(), ReflectStatus::NoSuchOperation);
    // setTexture is a C++ method, yet only registered operations can be called; by name the
    // texture is reached as a property.
    EXPECT_EQ(d.registry.callOperation(image, "setTexture", {Value::null()}).status(), ReflectStatus::NoSuchOperation);
    EXPECT_EQ(img->width(), 64);
    EXPECT_FALSE(img->isDisposed());
    // Only now does the size follow the current texture, 10 by 20.
    const ReflectResult r = d.registry.callOperation(image, "readjustSize");
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(img->width(), 10);
    EXPECT_EQ(img->height(), 20);

    for (const char* name : {"readjustSize", "x", "texture", "dispose", "removeFromParent", "setX"}) {
        const bool operation = std::string(name) == "readjustSize";
        EXPECT_EQ(d.registry.hasOperation(image, name), operation) << name;
        // A member is either an operation or a property, so texture is one without being callable
        // and dispose is none.
        EXPECT_EQ(d.registry.hasMember(image, name), operation || d.registry.hasProperty(image, name)) << name;
    }
    EXPECT_TRUE(d.registry.hasMember(image, "texture"));
    EXPECT_FALSE(d.registry.hasMember(image, "dispose"));
}

TEST(DisplayClassesTest, kinds_follow_the_display_classes) {
    DisplayRegistry d;
    const Value image = d.image();
    const Value gradient = d.registry.create(kLayoutElements, "scene.display.GradientQuad", {1, 1, 0, 0}).value();
    const Value sprite = d.registry.create(kLayoutElements, "scene.display.Sprite").value();
    struct Row {
        Value object;
        const char* kind;
        bool is;
    };
    // Kinds include the base classes: a gradient is also a quad, an image is not, and a texture is
    // outside the display tree.
    const std::vector<Row> rows{
        {image, "scene.display.Image", true},
        {image, "scene.display.DisplayObject", true},
        {image, "scene.display.Quad", false},
        {gradient, "scene.display.Quad", true},
        {gradient, "scene.display.GradientQuad", true},
        {gradient, "scene.display.Image", false},
        {sprite, "scene.display.DisplayObjectContainer", true},
        {sprite, "scene.display.Quad", false},
        {d.wrapped(d.texture), "scene.textures.Texture", true},
        {d.wrapped(d.texture), "scene.display.DisplayObject", false},
    };
    for (const Row& row : rows) EXPECT_EQ(d.registry.isKindOf(row.object, row.kind), row.is) << row.kind;

    // Objects made in code are seen as their own class through any handle.
    std::shared_ptr<DisplayObject> made = std::make_shared<Image>(d.texture);
    // wrap is given a base class pointer, so Image can only come from the type of the object
    // itself.
    const Value wrapped = d.registry.wrap(made).value();
    EXPECT_EQ(d.registry.classOf(wrapped)->name(), "scene.display.Image");
    EXPECT_TRUE(d.registry.hasOperation(wrapped, "readjustSize"));
    // Symbol is not registered; the registry answers with its closest registered base,
    // GradientQuad, and not with Quad or DisplayObject, which are bases too.
    class Symbol : public GradientQuad {
    public:
        Symbol() : GradientQuad(1, 1, 0, 0) {}
    };
    std::shared_ptr<DisplayObject> symbol = std::make_shared<Symbol>();
    EXPECT_EQ(d.registry.classOf(d.registry.wrap(symbol).value())->name(), "scene.display.GradientQuad");
}
